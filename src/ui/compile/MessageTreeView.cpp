/*
 * Draws a core MessageTree as a QTreeWidget and turns clicks into node keys. Show rebuilds every
 * item from the tree's nodes and stores each node's key on its item under kKeyRole. KeyOf reads
 * that key back, and ItemOf searches the items for it. All three signal hookups go through KeyOf,
 * so callers of onNodeClicked and onNodeDoubleClicked only ever see keys, never items.
 */
#include "ui/compile/MessageTreeView.h"

#include <QApplication>
#include <QHeaderView>
#include <QStyle>
#include <map>

#include "base/Cp1252.h"

namespace qlmw {
namespace {

// The role under which each item keeps its node key, kept apart from the text shown in column 0.
constexpr int kKeyRole = Qt::UserRole + 1;

// Any colour other than Red or Grey gives an invalid QColor, which Show treats as "keep the
// default foreground".
QColor ColourOf(TreeColour c) {
  switch (c) {
    case TreeColour::Red: return QColor(0xFF, 0x00, 0x00);
    case TreeColour::Grey: return QColor(0x80, 0x80, 0x80);
    default: return {};
  }
}

}  // namespace

MessageTreeView::MessageTreeView(QWidget* parent) : QTreeWidget(parent) {
  setHeaderHidden(true);
  setColumnCount(1);
  setUniformRowHeights(true);
  header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  header()->setStretchLastSection(false);
  // Catches keyboard moves; itemClicked also covers a click on the item that is already current. A
  // click that changes the current item therefore reports its key twice.
  connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item, QTreeWidgetItem*) {
    if (item && onNodeClicked) onNodeClicked(KeyOf(item));
  });
  connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
    if (item && onNodeClicked) onNodeClicked(KeyOf(item));
  });
  connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) {
    if (item && onNodeDoubleClicked) onNodeDoubleClicked(KeyOf(item));
  });
}

std::string MessageTreeView::KeyOf(const QTreeWidgetItem* item) {
  // A null item gives an empty key.
  return item ? item->data(0, kKeyRole).toString().toStdString() : std::string();
}

QTreeWidgetItem* MessageTreeView::ItemOf(const std::string& key) const {
  // The iterator needs a non-const tree; the walk visits every item and stops at the first key
  // match.
  QTreeWidgetItemIterator it(const_cast<MessageTreeView*>(this));
  for (; *it; ++it) {
    if (KeyOf(*it) == key) return *it;
  }
  return nullptr;
}

void MessageTreeView::Show(const MessageTree& tree) {
  setUpdatesEnabled(false);
  // Signals stay blocked so clear() and the new items do not report current-item changes to
  // onNodeClicked during the rebuild.
  blockSignals(true);
  clear();
  const QIcon warning = QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
  std::map<std::string, QTreeWidgetItem*> items;
  std::vector<QTreeWidgetItem*> expand;
  for (const TreeNode& n : tree.Nodes()) {
    // A node can attach only to a parent built earlier in Nodes(). A parent key not seen yet makes
    // it a top-level item. A repeated key replaces the map entry, so later children attach to the
    // newest item.
    auto parent = items.find(n.Parent);
    QTreeWidgetItem* item = parent == items.end() ? new QTreeWidgetItem(this) : new QTreeWidgetItem(parent->second);
    // Node texts are held as CP-1252 and converted for display.
    item->setText(0, QString::fromStdString(Cp1252ToUtf8(n.Text)));
    item->setData(0, kKeyRole, QString::fromStdString(n.Key));
    if (QColor c = ColourOf(n.Colour); c.isValid()) item->setForeground(0, c);
    if (n.Warning) item->setIcon(0, warning);
    if (n.Expanded) expand.push_back(item);
    items[n.Key] = item;
  }
  for (QTreeWidgetItem* item : expand) item->setExpanded(true);
  blockSignals(false);
  setUpdatesEnabled(true);
}

}  // namespace qlmw
