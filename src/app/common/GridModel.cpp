#include "common/GridModel.h"

#include <QHeaderView>
#include <QTableView>
#include <algorithm>

#include "common/WidgetSupport.h"

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent) {}

void GridModel::SetGrid(kw::TextGrid grid) {
  beginResetModel();
  grid_ = std::move(grid);
  if (grid_.columns < 0) grid_.columns = 0;
  if (grid_.rows < 1) grid_ = kw::TextGrid(grid_.columns, 1);
  grid_.cells.resize(std::size_t(grid_.rows) * std::size_t(grid_.columns));
  endResetModel();
}

void GridModel::AppendRows(const kw::TextGrid& source, int first, int count) {
  if (source.columns != grid_.columns || first < 1) return;
  count = std::min(count, source.rows - first);
  if (count <= 0) return;
  const int before = rowCount();
  beginInsertRows(QModelIndex(), before, before + count - 1);
  const auto from = source.cells.begin() + std::ptrdiff_t(first) * source.columns;
  grid_.cells.insert(grid_.cells.end(), from, from + std::ptrdiff_t(count) * source.columns);
  grid_.rows += count;
  endInsertRows();
}

int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : std::max(0, grid_.rows - 1); }

int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_.columns; }

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
  const int c = index.column();
  if (role == Qt::DisplayRole || role == Qt::EditRole) return Q(grid_.At(index.row() + 1, c));
  if (role == Qt::TextAlignmentRole)
    return int(c < int(alignments_.size()) ? alignments_[std::size_t(c)] : Qt::Alignment(Qt::AlignCenter));
  return {};
}

void GridModel::SetRowCells(int row, int firstColumn, const std::vector<std::string>& cells) {
  if (row < 1 || row >= grid_.rows || firstColumn < 0) return;
  int c = firstColumn;
  for (const auto& cell : cells) {
    if (c >= grid_.columns) break;
    grid_.At(row, c++) = cell;
  }
  if (c > firstColumn) emit dataChanged(index(row - 1, firstColumn), index(row - 1, c - 1));
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  if (editable_ && index.isValid()) f |= Qt::ItemIsEditable;
  return f;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!editable_ || role != Qt::EditRole || !index.isValid() || index.row() >= rowCount() ||
      index.column() >= columnCount())
    return false;
  grid_.At(index.row() + 1, index.column()) = value.toString().toStdString();
  emit dataChanged(index, index);
  return true;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
  if (orientation == Qt::Horizontal) {
    if (section < 0 || section >= columnCount() || grid_.rows < 1) return {};
    return Q(grid_.At(0, section));
  }
  return section + 1;
}

void KeepGridGeometry(QTableView* view, std::vector<int> widths, int defaultWidth, int rowHeight) {
  QHeaderView* rows = view->verticalHeader();
  rows->setMinimumSectionSize(1);
  rows->setSectionResizeMode(QHeaderView::Fixed);  // keeps thousands of rows cheap
  rows->setDefaultSectionSize(rowHeight);
  QHeaderView* columns = view->horizontalHeader();
  columns->setMinimumSectionSize(1);
  columns->setDefaultSectionSize(defaultWidth);
  auto apply = [columns, widths] {
    for (int i = 0; i < int(widths.size()) && i < columns->count(); ++i) columns->resizeSection(i, widths[i]);
  };
  apply();
  if (QAbstractItemModel* model = view->model()) {
    QObject::connect(model, &QAbstractItemModel::modelReset, view, apply);
    QObject::connect(model, &QAbstractItemModel::columnsInserted, view, apply);
  }
}
