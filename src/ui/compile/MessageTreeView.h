#pragma once
// The wizard's message tree on screen: draws a core MessageTree (texts,
// colours, warning images, expanded branches) and reports the key of the
// node the user clicks.

#include <QTreeWidget>
#include <functional>
#include <string>

#include "compile/validation/MessageTree.h"

namespace qlmw {

class MessageTreeView : public QTreeWidget {
  Q_OBJECT

 public:
  explicit MessageTreeView(QWidget* parent = nullptr);

  // Replaces everything shown by the tree's nodes.
  void Show(const MessageTree& tree);
  // The item drawn for a node key; nullptr when there is none.
  QTreeWidgetItem* ItemOf(const std::string& key) const;
  // The node key of an item.
  static std::string KeyOf(const QTreeWidgetItem* item);

  // Called with the key of a clicked node.
  std::function<void(const std::string& key)> onNodeClicked;
  // Called with the key of a double-clicked node.
  std::function<void(const std::string& key)> onNodeDoubleClicked;
};

}  // namespace qlmw
