/*
 * Presents a text grid to Qt views, with grid row 0 feeding the horizontal heading, so model row r
 * reads grid row r + 1. Column backgrounds, one header tooltip and the edit flag are extra state
 * on top of the grid. The free functions size QTableView columns to their content.
 * KeepGridGeometry fixes row heights and least widths, then reconnects model signals so that
 * WidenColumnsToContent reruns after resets, insertions and data changes. It can optionally
 * postpone the measuring until the window is shown.
 */
#include "common/GridModel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>
#include <algorithm>
#include <functional>

#include "common/WidgetSupport.h"

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent) {}

void GridModel::SetGrid(kw::TextGrid grid) {
  beginResetModel();
  // Backgrounds belong to the old grid's rows, so they are dropped before the new grid is taken.
  backgroundColumn_ = -1;
  backgrounds_.clear();
  grid_ = std::move(grid);
  // Negative column counts become 0, and a grid without rows is rebuilt with one empty heading
  // row, so rowCount never goes below 0 and headerData can read row 0.
  if (grid_.columns < 0) grid_.columns = 0;
  if (grid_.rows < 1) grid_ = kw::TextGrid(grid_.columns, 1);
  // Makes the flat cell vector exactly rows × columns, padding with empty strings or cutting, so
  // At stays inside it.
  grid_.cells.resize(std::size_t(grid_.rows) * std::size_t(grid_.columns));
  endResetModel();
}

void GridModel::AppendRows(const kw::TextGrid& source, int first, int count) {
  // first is a grid row of source, so 0 (its heading) is rejected; with different column counts
  // the flat copy would misalign.
  if (source.columns != grid_.columns || first < 1) return;
  // Clamps to source's rows: source.rows 10, first 7, count 5 gives count 3, rows 7..9.
  count = std::min(count, source.rows - first);
  if (count <= 0) return;
  const int before = rowCount();
  // New model rows start at the old rowCount, which is grid_.rows - 1 because of the heading.
  beginInsertRows(QModelIndex(), before, before + count - 1);
  // Cells are row-major, so grid row first starts at first * columns.
  const auto from = source.cells.begin() + std::ptrdiff_t(first) * source.columns;
  grid_.cells.insert(grid_.cells.end(), from, from + std::ptrdiff_t(count) * source.columns);
  grid_.rows += count;
  endInsertRows();
}

// One less than the grid rows because row 0 is the heading; child indexes have no rows, keeping
// the model flat.
int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : std::max(0, grid_.rows - 1); }

int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : grid_.columns; }

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
  const int c = index.column();
  if (role == Qt::DisplayRole || role == Qt::EditRole) return Q(grid_.At(index.row() + 1, c));
  // Columns beyond the alignment list are centred.
  if (role == Qt::TextAlignmentRole)
    return int(c < int(alignments_.size()) ? alignments_[std::size_t(c)] : Qt::Alignment(Qt::AlignCenter));
  // backgrounds_ is indexed by grid row, hence row + 1; rows past its end or with an invalid
  // colour keep the view's default.
  if (role == Qt::BackgroundRole && c == backgroundColumn_) {
    const std::size_t r = std::size_t(index.row() + 1);
    if (r < backgrounds_.size() && backgrounds_[r].isValid()) return backgrounds_[r];
  }
  if (role == Qt::ForegroundRole && c == backgroundColumn_) {
    // Black on the light tones whatever the style's text colour is.
    const std::size_t r = std::size_t(index.row() + 1);
    if (r < backgrounds_.size() && backgrounds_[r].isValid()) return QColor(Qt::black);
  }
  return {};
}

void GridModel::SetColumnBackgrounds(int column, std::vector<QColor> perGridRow) {
  backgroundColumn_ = column;
  backgrounds_ = std::move(perGridRow);
  // Only an existing column of a non-empty model is announced; the stored colours are read on the
  // next paint either way.
  if (rowCount() > 0 && column >= 0 && column < columnCount())
    emit dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::BackgroundRole, Qt::ForegroundRole});
}

void GridModel::SetHeaderToolTip(int column, const QString& text) {
  toolTipColumn_ = column;
  headerToolTip_ = text;
  emit headerDataChanged(Qt::Horizontal, column, column);
}

void GridModel::SetRowCells(int row, int firstColumn, const std::vector<std::string>& cells) {
  // row is a grid row, so the heading and rows past the end are ignored; cells beyond the last
  // column are dropped.
  if (row < 1 || row >= grid_.rows || firstColumn < 0) return;
  int c = firstColumn;
  for (const auto& cell : cells) {
    if (c >= grid_.columns) break;
    grid_.At(row, c++) = cell;
  }
  // Model rows are one less than grid rows; only the written columns are announced, and nothing
  // when none were written.
  if (c > firstColumn) emit dataChanged(index(row - 1, firstColumn), index(row - 1, c - 1));
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  if (editable_ && index.isValid()) f |= Qt::ItemIsEditable;
  return f;
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  // Refused unless SetEditable turned editing on; the text goes into grid row row + 1.
  if (!editable_ || role != Qt::EditRole || !index.isValid() || index.row() >= rowCount() ||
      index.column() >= columnCount())
    return false;
  grid_.At(index.row() + 1, index.column()) = value.toString().toStdString();
  emit dataChanged(index, index);
  return true;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role == Qt::ToolTipRole && orientation == Qt::Horizontal && section == toolTipColumn_ && !headerToolTip_.isEmpty())
    return headerToolTip_;
  if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
  if (orientation == Qt::Horizontal) {
    if (section < 0 || section >= columnCount() || grid_.rows < 1) return {};
    return Q(grid_.At(0, section));
  }
  // Vertical headings number the data rows from 1.
  return section + 1;
}

namespace {

// The width column c of view needs for its heading and the cells of rows first..last.
int NeededWidth(const QTableView* view, int c, int first, int last) {
  const QAbstractItemModel* model = view->model();
  int needed = 0;
  const QHeaderView* header = view->horizontalHeader();
  // A hidden heading adds nothing, so only the cells decide.
  if (!header->isHidden()) needed = header->sectionSizeHint(c);
  // The widest text decides; the delegate adds the style's margins (padding of a style sheet
  // included) once for that cell.
  const QFontMetrics metrics(view->font());
  // Cheap font metrics pick the widest text; only that one cell gets the costlier
  // sizeHintForIndex. Empty texts are skipped, so with all cells empty only the heading counts.
  int widest = -1, widestRow = -1;
  for (int r = first; r <= last; ++r) {
    const QString text = model->data(model->index(r, c), Qt::DisplayRole).toString();
    if (text.isEmpty()) continue;
    const int advance = metrics.horizontalAdvance(text);
    if (advance > widest) {
      widest = advance;
      widestRow = r;
    }
  }
  if (widestRow >= 0) {
    const int cell = view->sizeHintForIndex(model->index(widestRow, c)).width();
    // One pixel more for the grid line when the grid is drawn.
    needed = std::max(needed, std::max(cell, widest) + (view->showGrid() ? 1 : 0));
  }
  return needed;
}

}  // namespace

void WidenColumnsToContent(const std::vector<QTableView*>& views, int first, int last) {
  // The first view's column count decides which columns are looked at; views without a model or
  // with fewer columns are skipped for those.
  if (views.empty() || !views.front()->model()) return;
  const int columns = views.front()->model()->columnCount();
  for (int c = 0; c < columns; ++c) {
    int width = 0;
    for (const QTableView* view : views) {
      const QAbstractItemModel* model = view->model();
      if (!model || c >= model->columnCount()) continue;
      const int rows = model->rowCount();
      // Starting from each view's current width keeps columns from narrowing.
      width = std::max(width, view->columnWidth(c));
      // Clamped per view: first 5, last -1 on 100 rows measures rows 5..99.
      width = std::max(width, NeededWidth(view, c, std::max(first, 0), last < 0 ? rows - 1 : std::min(last, rows - 1)));
    }
    // The common maximum goes to every view, so they end with equal widths.
    for (QTableView* view : views)
      if (view->model() && c < view->model()->columnCount() && view->columnWidth(c) != width) view->setColumnWidth(c, width);
  }
}

namespace {

// Widens a hidden view's columns when its window is shown: measuring every cell of thousands of
// rows is the largest part of a start otherwise, for a window the user may never open.
class WidenWhenShown : public QObject {
 public:
  // A child of the view, so it is deleted with it.
  WidenWhenShown(QTableView* view, std::function<void()> widen)
      : QObject(view), view_(view), widen_(std::move(widen)) {}
  // Both the view and its window are watched, so a Show event on either triggers the widening.
  void Defer() {
    pending = true;
    view_->installEventFilter(this);
    view_->window()->installEventFilter(this);
  }
  bool pending = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Only the first Show after Defer widens; the event then passes on unchanged.
    if (event->type() == QEvent::Show && pending) {
      pending = false;
      widen_();
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QTableView* view_;
  std::function<void()> widen_;
};

}  // namespace

void KeepGridGeometry(QTableView* view, std::vector<int> widths, int defaultWidth, int rowHeight, bool widenWhenShown) {
  QHeaderView* rows = view->verticalHeader();
  // A minimum of 1 lets heights and widths below the style's minimum take effect.
  rows->setMinimumSectionSize(1);
  rows->setSectionResizeMode(QHeaderView::Fixed);  // keeps thousands of rows cheap
  rows->setDefaultSectionSize(rowHeight);
  QHeaderView* columns = view->horizontalHeader();
  columns->setMinimumSectionSize(1);
  columns->setDefaultSectionSize(defaultWidth);
  // Created only when asked for; apply captures its pointer.
  WidenWhenShown* later = widenWhenShown ? new WidenWhenShown(view, [view] { WidenColumnsToContent({view}); }) : nullptr;
  // widths is captured by value, so later resets still use the caller's list.
  auto apply = [view, columns, widths, defaultWidth, later] {
    // Every column goes back to its least width first, so a reset can narrow columns before the
    // content widens them again.
    for (int i = 0; i < columns->count(); ++i)
      columns->resizeSection(i, i < int(widths.size()) ? widths[std::size_t(i)] : defaultWidth);
    // Measuring waits for the next Show only while the window is hidden and deferring was asked
    // for.
    if (later && !view->window()->isVisible())
      later->Defer();
    else
      WidenColumnsToContent({view});
  };
  // Runs once for the model already set, which is why this must follow setModel.
  apply();
  if (QAbstractItemModel* model = view->model()) {
    QObject::connect(model, &QAbstractItemModel::modelReset, view, apply);
    QObject::connect(model, &QAbstractItemModel::columnsInserted, view, apply);
    // Inserted and changed rows are measured alone and never deferred, so columns only grow.
    QObject::connect(model, &QAbstractItemModel::rowsInserted, view,
                     [view](const QModelIndex&, int first, int last) { WidenColumnsToContent({view}, first, last); });
    QObject::connect(model, &QAbstractItemModel::dataChanged, view,
                     [view](const QModelIndex& from, const QModelIndex& to) {
                       WidenColumnsToContent({view}, from.row(), to.row());
                     });
  }
}
