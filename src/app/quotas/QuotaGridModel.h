#pragma once
// The cells of a quota grid (row 0 is the heading), editable in place while editing is on.
#include <QAbstractTableModel>
#include <string>
#include <vector>

#include "systems/RowFile.h"

class QuotaGridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit QuotaGridModel(QObject* parent = nullptr);

  void SetGrid(kw::TextGrid grid);
  const kw::TextGrid& Grid() const { return grid_; }
  // Cells from column firstColumn on of grid row `row` (1 = first data row).
  void SetRowCells(int row, int firstColumn, const std::vector<std::string>& cells);
  void SetEditable(bool on);
  bool Editable() const { return editable_; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

 private:
  kw::TextGrid grid_;
  bool editable_ = false;
};
