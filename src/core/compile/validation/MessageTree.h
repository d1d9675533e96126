#pragma once
// The validation result laid out as the wizard's message tree: notes under
// "Notes", alerts by code under "Alerts (n)", errors by code under
// "Errors (n)", each node with its key, text, colour and icon, and the
// explanation shown when a node is clicked. The window only draws it.

#include <string>
#include <string_view>
#include <vector>

#include "compile/validation/ValidationResult.h"

namespace qlmw {

enum class MessageFilter {
  ProjectOnly,  // "Show only messages regarding the current project"
  All,          // "Show All Messages"
};

enum class TreeColour { Normal, Red, Grey };

struct TreeNode {
  std::string Key;     // "Notes", "WC27", "W3" ...
  std::string Parent;  // empty for a root
  std::string Text;
  TreeColour Colour = TreeColour::Normal;
  bool Warning = false;   // shows the warning image
  bool Expanded = false;
};

class MessageTree {
 public:
  MessageTree() = default;

  // Lays out the whole tree. Alerts unrelated to the project are left out
  // under ProjectOnly; errors are always shown. debugMode lets the compile
  // go on past errors.
  static MessageTree Build(const ValidationResult& result, MessageFilter filter, bool debugMode);

  // Nodes in the order they were added: every parent before its children.
  const std::vector<TreeNode>& Nodes() const { return nodes_; }
  const TreeNode* Find(std::string_view key) const;
  std::vector<const TreeNode*> Children(std::string_view key) const;

  // Whether the wizard may go on to compile: no errors, or debug mode.
  bool NextEnabled() const { return nextEnabled_; }
  int ShownAlerts() const { return shownAlerts_; }

  // The explanation for a clicked node (empty for nodes without one). The
  // result must be the one the tree was built from.
  static std::string Explain(std::string_view key, const ValidationResult& result);

  // The alert or error behind an item node ("W3", "E0"); nullptr for any
  // other node.
  static const ValidationMessage* MessageOf(std::string_view key, const ValidationResult& result);

  // The whole tree as text (Windows-1252, CRLF line ends): every node
  // indented under its parent, each alert and error followed by its detail.
  std::string Report(const ValidationResult& result) const;

 private:
  TreeNode& Add(std::string key, std::string parent, std::string text);
  TreeNode* FindMutable(std::string_view key);

  std::vector<TreeNode> nodes_;
  bool nextEnabled_ = false;
  int shownAlerts_ = 0;
};

}  // namespace qlmw
