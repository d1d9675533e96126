#include "ui/editors/common/ItemListView.h"

#include <QHeaderView>

#include "ui/editors/common/EditorStyle.h"
#include "ui/master/EditorHelpers.h"

namespace qlmw {
namespace {
constexpr int kKeyRole = Qt::UserRole;
constexpr int kNumberRole = Qt::UserRole + 1;
}  // namespace

ItemListView::ItemListView(bool withType, QWidget* parent) : QTreeWidget(parent), withType_(withType) {
  setColumnCount(withType ? 3 : 2);
  QStringList headers{QStringLiteral("Name"), QStringLiteral("Index")};
  if (withType) headers << QStringLiteral("Type");
  setHeaderLabels(headers);
  setRootIsDecorated(false);
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSortingEnabled(false);
  ApplyLayout();
}

void ItemListView::FillRow(QTreeWidgetItem* item, const ListRow& row) {
  item->setText(0, ToQt(row.Text));
  if (!icon_.isNull()) item->setIcon(0, icon_);
  item->setText(1, QString::fromStdString(row.Index));
  if (withType_) item->setText(2, QString::fromStdString(row.Type));
  item->setData(0, kKeyRole, ToQt(row.Key));
  item->setData(0, kNumberRole, row.Number);
  QColor c = Qt::black;
  if (row.Colour == RowColour::Used) c = kUsedRowColour;
  if (row.Colour == RowColour::Inactive) c = kInactiveRowColour;
  for (int i = 0; i < columnCount(); ++i) item->setForeground(i, c);
}

void ItemListView::SetRows(const std::vector<ListRow>& rows) {
  setUpdatesEnabled(false);
  clear();
  std::vector<ListRow> sorted = rows;
  ListPairModel::Sort(sorted, sort_);
  QList<QTreeWidgetItem*> items;
  items.reserve(static_cast<int>(sorted.size()));
  for (const auto& r : sorted) {
    auto* item = new QTreeWidgetItem;
    FillRow(item, r);
    items.push_back(item);
  }
  addTopLevelItems(items);
  setUpdatesEnabled(true);
}

void ItemListView::PutRow(const ListRow& row) {
  QTreeWidgetItem* item = RowByKey(ToQt(row.Key));
  if (!item) {
    item = new QTreeWidgetItem;
    addTopLevelItem(item);
  }
  FillRow(item, row);
  SetSortColumn(sort_);
}

void ItemListView::RemovePosition(int position) {
  for (int i = topLevelItemCount() - 1; i >= 0; --i) {
    QTreeWidgetItem* it = topLevelItem(i);
    const int n = NumberOf(it);
    if (n == position) {
      delete takeTopLevelItem(i);
    } else if (n > position) {
      it->setData(0, kNumberRole, n - 1);
      it->setText(1, QString::fromStdString(ListPairModel::Index000(n - 1)));
    }
  }
}

QTreeWidgetItem* ItemListView::RowByKey(const QString& key) const {
  for (int i = 0; i < topLevelItemCount(); ++i)
    if (topLevelItem(i)->data(0, kKeyRole).toString() == key) return topLevelItem(i);
  return nullptr;
}

QString ItemListView::KeyOf(const QTreeWidgetItem* row) const { return row ? row->data(0, kKeyRole).toString() : QString(); }
int ItemListView::NumberOf(const QTreeWidgetItem* row) const { return row ? row->data(0, kNumberRole).toInt() : 0; }

int ItemListView::SelectedNumber() const {
  const auto sel = selectedItems();
  return sel.isEmpty() ? 0 : NumberOf(sel.front());
}

bool ItemListView::SelectNumber(int number) {
  for (int i = 0; i < topLevelItemCount(); ++i) {
    QTreeWidgetItem* it = topLevelItem(i);
    if (NumberOf(it) == number && number > 0) {
      setCurrentItem(it);
      scrollToItem(it);
      return true;
    }
  }
  clearSelection();
  setCurrentItem(nullptr);
  return false;
}

bool ItemListView::SelectKey(const QString& key) {
  QTreeWidgetItem* it = RowByKey(key);
  if (!it) return false;
  setCurrentItem(it);
  scrollToItem(it);
  return true;
}

void ItemListView::SetSortColumn(SortColumn column) {
  sort_ = column;
  int col = column == SortColumn::Name ? 0 : column == SortColumn::Index ? 1 : 2;
  if (col >= columnCount()) col = 0;
  sortItems(col, Qt::AscendingOrder);
}

void ItemListView::SetInfoView(bool on) {
  info_ = on;
  ApplyLayout();
}

void ItemListView::ApplyLayout() {
  setHeaderHidden(!info_);
  qlmw::SetInfoView(this, info_);
}

void ItemListView::resizeEvent(QResizeEvent* e) {
  QTreeWidget::resizeEvent(e);
  if (!info_) setColumnWidth(0, std::max(40, viewport()->width() - 20));
}

}  // namespace qlmw
