/*
 * Drives an ItemListModel in a single-selection tree view. Selections and lookups go through the
 * model's key and number indexes, and the filter hides rows with setRowHidden. The layout widens
 * the name column around the column the rows are sorted by. The constructor links model signals so
 * that resets, inserts, changes and re-sorts run the filter again, and a reset also refits the
 * sort column. Layout and filter state (info_, filter_, hidesRows_) live in the view, while the
 * rows and their sort order live in the model.
 */
#include "ui/editors/common/ItemListView.h"

#include <QHeaderView>

#include "ui/shell/QtText.h"
#include "ui/editors/common/EditorHelpers.h"

namespace qlmw {

ItemListView::ItemListView(bool withType, QWidget* parent)
    : QTreeView(parent), model_(new ItemListModel(withType, this)) {
  setModel(model_);
  setRootIsDecorated(false);
  setUniformRowHeights(true);
  setItemsExpandable(false);
  setAllColumnsShowFocus(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSortingEnabled(false);
  // ApplyLayout runs once on the still empty model; later resets refit through the connection
  // below.
  ApplyLayout();
  // A reset forgets the hidden rows; new and changed rows are judged again.
  connect(model_, &QAbstractItemModel::modelReset, this, &ItemListView::ApplyFilter);
  connect(model_, &QAbstractItemModel::rowsInserted, this, &ItemListView::ApplyFilter);
  connect(model_, &QAbstractItemModel::dataChanged, this, &ItemListView::ApplyFilter);
  connect(model_, &QAbstractItemModel::layoutChanged, this, &ItemListView::ApplyFilter);
  // New rows may need a wider sort column.
  connect(model_, &QAbstractItemModel::modelReset, this, &ItemListView::FitSortColumn);
}

void ItemListView::SetFilter(int family, const QString& text) {
  filterFamily_ = family;
  // The filter matches on CP-1252 text, the same conversion the key lookups below pass to the
  // model.
  filter_ = ListFilter(ui::ToCp1252(text));
  ApplyFilter();
}

void ItemListView::ApplyFilter() {
  // With an empty filter the rows are unhidden only when an earlier filter may have hidden some,
  // so a change to a large unfiltered list does not walk every row.
  if (filter_.Empty()) {
    if (!hidesRows_) return;
    for (int row = 0; row < model_->Count(); ++row) setRowHidden(row, {}, false);
    hidesRows_ = false;
    return;
  }
  // Every row is judged again, so rows that stopped matching hide and rows that match again
  // reappear.
  for (int row = 0; row < model_->Count(); ++row)
    setRowHidden(row, {}, !filter_.Keeps(filterFamily_, model_->RowAt(row)));
  hidesRows_ = true;
}

bool ItemListView::IsShown(const QString& key) const {
  const int row = model_->RowOfKey(ui::ToCp1252(key));
  return row >= 0 && !isRowHidden(row, {});
}

int ItemListView::ShownCount() const {
  int n = 0;
  for (int row = 0; row < model_->Count(); ++row)
    if (!isRowHidden(row, {})) ++n;
  return n;
}

int ItemListView::SelectedNumber() const {
  // selectedRows() gives the column-0 index of each fully selected row; with single selection only
  // the first is read.
  const QModelIndexList sel = selectionModel()->selectedRows();
  return sel.isEmpty() ? 0 : sel.front().data(ItemListModel::kNumberRole).toInt();
}

QString ItemListView::SelectedKey() const {
  const QModelIndexList sel = selectionModel()->selectedRows();
  return sel.isEmpty() ? QString() : sel.front().data(ItemListModel::kKeyRole).toString();
}

QString ItemListView::SelectedText() const {
  const QModelIndexList sel = selectionModel()->selectedRows();
  return sel.isEmpty() ? QString() : sel.front().data(Qt::DisplayRole).toString();
}

bool ItemListView::SelectNumber(int number) {
  // Unlike SelectKey, a number of 0 or less, or one that no row has, clears the current selection.
  const int row = number > 0 ? model_->RowOfNumber(number) : -1;
  if (row < 0) {
    selectionModel()->clear();
    return false;
  }
  const QModelIndex i = model_->index(row, 0);
  selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  scrollTo(i);
  return true;
}

bool ItemListView::SelectKey(const QString& key) {
  const int row = model_->RowOfKey(ui::ToCp1252(key));
  if (row < 0) return false;
  const QModelIndex i = model_->index(row, 0);
  selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  scrollTo(i);
  return true;
}

bool ItemListView::HasKey(const QString& key) const { return model_->RowOfKey(ui::ToCp1252(key)) >= 0; }

QColor ItemListView::ColourOf(const QString& key) const {
  const int row = model_->RowOfKey(ui::ToCp1252(key));
  if (row < 0) return {};
  // The colour comes from the model's foreground role; a row without one gives an invalid QColor.
  return model_->index(row, 0).data(Qt::ForegroundRole).value<QColor>();
}

QRect ItemListView::RectOfNumber(int number) const {
  const int row = model_->RowOfNumber(number);
  if (row < 0) return {};
  return visualRect(model_->index(row, 0));
}

void ItemListView::SetSortColumn(SortColumn column) {
  model_->SetSort(column);
  ApplyLayout();
}

int ItemListView::SortShownColumn() const {
  // Example: a Type sort gives column 2; a Group sort on a model whose columnCount is 3 gives 3,
  // which is not below 3, so -1. The Info view reports no column.
  if (info_) return -1;
  const int column = model_->Sort() == SortColumn::Type ? 2 : model_->Sort() == SortColumn::Group ? 3 : -1;
  return column < model_->columnCount() ? column : -1;
}

void ItemListView::SetGroupColumn(bool on) {
  model_->SetGroupColumn(on);
  ApplyLayout();
}

void ItemListView::SetInfoView(bool on) {
  info_ = on;
  ApplyLayout();
}

void ItemListView::ApplyLayout() {
  setHeaderHidden(!info_);
  qlmw::SetInfoView(this, info_);
  FitSortColumn();
}

void ItemListView::FitSortColumn() {
  const int shown = SortShownColumn();
  if (shown < 0) return;
  setColumnHidden(shown, false);
  resizeColumnToContents(shown);
  // Example: a 300-pixel viewport and an 80-pixel sort column leave 200 for names; the name column
  // never drops below 40.
  setColumnWidth(0, std::max(40, viewport()->width() - 20 - columnWidth(shown)));
}

void ItemListView::resizeEvent(QResizeEvent* e) {
  QTreeView::resizeEvent(e);
  if (info_) return;
  // Outside the Info view the name column first takes the whole viewport less 20 pixels, then
  // FitSortColumn takes the sort column's share from it.
  setColumnWidth(0, std::max(40, viewport()->width() - 20));
  FitSortColumn();
}

}  // namespace qlmw
