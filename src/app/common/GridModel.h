#pragma once
// A table model over a grid of text cells: grid row 0 is the heading, rows 1.. are the data.
#include <QAbstractTableModel>
#include <vector>

#include "systems/RowFile.h"

class QTableView;

class GridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit GridModel(QObject* parent = nullptr);

  // Replaces everything; a grid without rows gets an empty heading row.
  void SetGrid(kw::TextGrid grid);
  // Appends data rows first .. first + count - 1 of source (a grid with the same columns).
  void AppendRows(const kw::TextGrid& source, int first, int count);
  const kw::TextGrid& Grid() const { return grid_; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  kw::TextGrid grid_;
};

// Fixed row height and column widths (widths[i] for column i, defaultWidth for the rest) that
// survive every reset of the view's model. Call after setModel.
void KeepGridGeometry(QTableView* view, std::vector<int> widths, int defaultWidth, int rowHeight);
