/*
 * A table model over a TextGrid whose row 0 holds the column headings. Model row n shows grid row
 * n+1, and vertical headers number the rows from 1. SetGrid resets the whole view; SetRowCells and
 * setData change cells in place and report them through dataChanged in model coordinates.
 */
#include "quotas/QuotaGridModel.h"

#include <algorithm>

QuotaGridModel::QuotaGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void QuotaGridModel::SetGrid(kw::TextGrid grid) {
  beginResetModel();
  grid_ = std::move(grid);
  if (grid_.columns < 0) grid_.columns = 0;
  // A grid with no rows becomes a single heading row with no data rows. Resizing keeps cells equal
  // to rows times columns, so At stays in bounds.
  if (grid_.rows < 1) grid_ = kw::TextGrid(grid_.columns, 1);
  grid_.cells.resize(std::size_t(grid_.rows) * std::size_t(grid_.columns));
  endResetModel();
}

// row uses grid coordinates (1 to rows-1), and cells past the last column are dropped. With 5
// columns, row 3, firstColumn 2 and four cells, columns 2 to 4 are written and the signal covers
// model row 2, columns 2 to 4.
void QuotaGridModel::SetRowCells(int row, int firstColumn, const std::vector<std::string>& cells) {
  if (row < 1 || row >= grid_.rows || firstColumn < 0) return;
  int c = firstColumn;
  for (const auto& cell : cells) {
    if (c >= grid_.columns) break;
    grid_.At(row, c++) = cell;
  }
  if (c > firstColumn) emit dataChanged(index(row - 1, firstColumn), index(row - 1, c - 1));
}

void QuotaGridModel::SetEditable(bool on) {
  editable_ = on;  // views ask for the flags when an edit starts
}

int QuotaGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : std::max(0, grid_.rows - 1);
}

int QuotaGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_.columns; }

QVariant QuotaGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
  const int c = index.column();
  if (role == Qt::DisplayRole || role == Qt::EditRole) return QString::fromStdString(grid_.At(index.row() + 1, c));
  if (role == Qt::TextAlignmentRole) {
    // Columns 1 to 8 are right-aligned and columns 9 and 10 centred.
    if (c >= 1 && c <= 8) return int(Qt::AlignRight | Qt::AlignVCenter);
    if (c == 9 || c == 10) return int(Qt::AlignCenter);
    return int(Qt::AlignLeft | Qt::AlignVCenter);
  }
  return {};
}

QVariant QuotaGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
  if (orientation == Qt::Horizontal) {
    if (section < 0 || section >= columnCount()) return {};
    return QString::fromStdString(grid_.At(0, section));
  }
  return section + 1;
}

Qt::ItemFlags QuotaGridModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  if (editable_ && index.isValid()) f |= Qt::ItemIsEditable;
  return f;
}

bool QuotaGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!editable_ || role != Qt::EditRole || !index.isValid() || index.row() >= rowCount() ||
      index.column() >= columnCount())
    return false;
  grid_.At(index.row() + 1, index.column()) = value.toString().toStdString();
  emit dataChanged(index, index);
  return true;
}
