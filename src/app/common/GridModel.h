#pragma once
// A table model over a grid of text cells: grid row 0 is the heading, rows 1.. are the data.
#include <QAbstractTableModel>
#include <QColor>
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
  // Cells from column firstColumn on of grid row `row` (1 = first data row).
  void SetRowCells(int row, int firstColumn, const std::vector<std::string>& cells);
  // Alignment per column; columns beyond the list are centred.
  void SetColumnAlignments(std::vector<Qt::Alignment> alignments) { alignments_ = std::move(alignments); }
  // Background colours of one column, one per grid row (0 the heading; an invalid colour paints
  // nothing). SetGrid drops them.
  void SetColumnBackgrounds(int column, std::vector<QColor> perGridRow);
  // A tooltip on one column's heading.
  void SetHeaderToolTip(int column, const QString& text);
  // In-place editing of the data cells.
  void SetEditable(bool on) { editable_ = on; }  // views ask for the flags when an edit starts
  bool Editable() const { return editable_; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

 private:
  kw::TextGrid grid_;
  std::vector<Qt::Alignment> alignments_;
  bool editable_ = false;
  int backgroundColumn_ = -1;
  std::vector<QColor> backgrounds_;
  int toolTipColumn_ = -1;
  QString headerToolTip_;
};

// Fixed row height and least column widths (widths[i] for column i, defaultWidth for the rest) that
// survive every reset of the view's model; columns widen to show their heading and every cell in
// full, also for rows added or changed later. Call after setModel. widenWhenShown: a reset while
// the view is hidden widens the columns when it is next shown.
void KeepGridGeometry(QTableView* view, std::vector<int> widths, int defaultWidth, int rowHeight,
                      bool widenWhenShown = false);

// Widens the columns of the views (which show the same columns) so that every heading and every
// cell of rows first..last (all rows when last < 0) shows in full with the views' fonts and style;
// the views end with equal widths. Columns never narrow.
void WidenColumnsToContent(const std::vector<QTableView*>& views, int first = 0, int last = -1);
