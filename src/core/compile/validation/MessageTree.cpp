/*
 * Builds the wizard's message tree as a flat list of nodes linked by parent key, then explains and
 * prints it. Build files notes under topic branches, and alerts and errors under one group per
 * code. Once all the children are known, it rewrites branch texts with their counts. Node keys
 * encode where each message lives: "W3" is alert 3, "E0" is error 0, and "WC12" is the group for
 * alert code 12. Explain, MessageOf and Report decode these keys against a ValidationResult, so
 * they need the result the tree was built from.
 */
#include "compile/validation/MessageTree.h"

#include <map>
#include <optional>

#include "base/Numeric.h"
#include "compile/validation/ValidationTexts.h"

namespace qlmw {
namespace {

// A note key, the label of its branch, and the text Explain gives for that branch.
struct AutoKind {
  std::string_view key;
  std::string_view name;
  std::string_view explanation;
};
constexpr AutoKind kAutoKinds[] = {
    {"AC5", "T1 No Bases", "Details research that is completed automatically in T1 (No Base) games."},
    {"AC4", "T1 Small Bases", "Details research that is completed automatically in T1 (Small Base) games."},
    {"AC3", "T1 Full Bases", "Details research that is completed automatically in T1 (Full Base) games."},
    {"AC2", "T2", "Details research that is completed automatically in T2 games."},
    {"AC1", "T3", "Details research that is completed automatically in T3 games."},
};

const AutoKind* FindAutoKind(std::string_view key) {
  for (const AutoKind& k : kAutoKinds) {
    if (k.key == key) return &k;
  }
  return nullptr;
}

// Indexed by player number, 0 to 7, when Explain describes a cyborg note.
constexpr std::string_view kCyborgOwners[] = {
    "A Project (campaign) cyborg -- not available during skirmish.",
    "A New Paradigm (campaign) cyborg -- not available during skirmish.",
    "A Collective (campaign) cyborg -- not available for skirmish play.",
    "A Nexus (campaign) cyborg -- not available to the skirmish player.",
    "A cyborg appearing on the Force Editor.  It is otherwise not available for skirmish mode.",
    "A skirmish mode cyborg.  Available for all players once researched.",
    "An AI exclusive cyborg, not available to the skirmish player.",
    "A Scavenger cyborg.  (...eh, what?)",
};

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// The number after a key's prefix, if the rest of the key is one.
std::optional<std::int32_t> Number(std::string_view key, std::string_view prefix) {
  std::int32_t n = 0;
  if (!StartsWith(key, prefix) || key.size() == prefix.size()) return std::nullopt;
  std::string_view rest = key.substr(prefix.size());
  // Blanks are refused explicitly, so " 5" never counts as a number even if the parser would allow
  // it.
  if (rest.front() == ' ' || rest.back() == ' ' || !ParseInt32(rest, n)) return std::nullopt;
  return n;
}

template <typename List>
std::string DetailAt(const List& list, std::int32_t index) {
  return index >= 0 && static_cast<std::size_t>(index) < list.size()
             ? ValidationTexts::Detail(list[static_cast<std::size_t>(index)])
             : std::string();
}

TreeColour ColourOf(const ValidationNote& n) { return n.Red ? TreeColour::Red : TreeColour::Normal; }

}  // namespace

// Callers use the returned reference at once, because a later Add may move the vector's nodes.
TreeNode& MessageTree::Add(std::string key, std::string parent, std::string text) {
  nodes_.push_back({std::move(key), std::move(parent), std::move(text)});
  return nodes_.back();
}

// A linear search that returns the first node with the key.
TreeNode* MessageTree::FindMutable(std::string_view key) {
  for (TreeNode& n : nodes_) {
    if (n.Key == key) return &n;
  }
  return nullptr;
}

const TreeNode* MessageTree::Find(std::string_view key) const {
  for (const TreeNode& n : nodes_) {
    if (n.Key == key) return &n;
  }
  return nullptr;
}

// Children come back in the order they were added.
std::vector<const TreeNode*> MessageTree::Children(std::string_view key) const {
  std::vector<const TreeNode*> children;
  for (const TreeNode& n : nodes_) {
    if (n.Parent == key) children.push_back(&n);
  }
  return children;
}

MessageTree MessageTree::Build(const ValidationResult& result, MessageFilter filter, bool debugMode) {
  MessageTree tree;
  // One node per message and a few for the branches; reserved once, since a
  // long result would otherwise hold the old and new node arrays at once.
  tree.nodes_.reserve(result.Notes.size() + result.Alerts.size() + result.Errors.size() + 256);
  // The Notes root is always present, even when there are no notes.
  tree.Add("Notes", "", "Notes");
  // Branch nodes are looked up by key while the tree grows; a map keeps that
  // linear in the number of notes.
  std::map<std::string, bool> made;
  std::map<std::string, int> autoCounts;
  // Adds a branch only the first time its key is seen. The same map also guards the error groups
  // below.
  auto branch = [&](const std::string& key, const std::string& parent, const std::string& text) {
    if (made.emplace(key, true).second) tree.Add(key, parent, text);
  };
  for (std::size_t i = 0; i < result.Notes.size(); ++i) {
    const ValidationNote& n = result.Notes[i];
    // The note's position is part of its key, so Explain can find the note again.
    std::string index = std::to_string(i);
    if (n.Key == "PIE") {
      branch("Pi:", "Notes", "PIE Files Found");
      tree.Add("PIE-N" + index, "Pi:", n.Text).Colour = ColourOf(n);
    } else if (StartsWith(n.Key, "Cyb")) {
      branch("Cy:", "Notes", "Cyborgs List");
      tree.Add("Cyb-N" + index, "Cy:", n.Text).Colour = ColourOf(n);
    } else if (StartsWith(n.Key, "SCy")) {
      branch("SC:", "Notes", "Super Cyborgs List");
      tree.Add("SCy-N" + index, "SC:", n.Text).Colour = ColourOf(n);
    } else if (n.Key == "Rs:") {
      branch("Rs:", "Notes", "Research Tree");
      tree.Add("N" + index, "Rs:", n.Text).Colour = ColourOf(n);
    } else if (const AutoKind* kind = FindAutoKind(n.Key)) {
      branch("AC:", "Notes", "Auto Research");
      branch(std::string(kind->key), "AC:", std::string(kind->name));
      ++autoCounts[std::string(kind->key)];
      // Each note is added under its own kind's branch. The count is kept so that the label can be
      // rewritten after the loop.
      tree.Add("N" + index, std::string(kind->key), n.Text).Colour = ColourOf(n);
    } else {
      tree.Add("N" + index, "Notes", n.Text).Colour = ColourOf(n);
    }
  }
  for (const auto& [key, count] : autoCounts) {
    TreeNode* node = tree.FindMutable(key);
    // For example, three AC2 notes turn the label into "T2 (3 topics)".
    node->Text = std::string(FindAutoKind(key)->name) + " (" + std::to_string(count) + " topics)";
  }

  // Alerts, grouped by code; the groups count what they show.
  std::map<int, int> groupCounts;
  for (std::size_t i = 0; i < result.Alerts.size(); ++i) {
    const ValidationMessage& m = result.Alerts[i];
    // The project-only filter hides alerts of no relevance. Index i still counts every alert, so
    // "W" keys keep matching positions in Alerts.
    if (filter == MessageFilter::ProjectOnly && m.Relevance == kRelevanceNone) continue;
    // The Alerts branch is created only with the first shown alert and gets its text later. When
    // no alert is shown, it never exists and the lookup below finds nothing.
    if (tree.shownAlerts_++ == 0) tree.Add("Notes2", "", "").Warning = true;
    std::string group = "WC" + std::to_string(m.Code);
    if (groupCounts[m.Code]++ == 0) {
      TreeNode& g = tree.Add(group, "Notes2", "");
      // Groups for codes 43 and 44 start expanded; every other group starts closed.
      g.Expanded = m.Code == 43 || m.Code == 44;
    }
    TreeNode& item = tree.Add("W" + std::to_string(i), group, ValidationTexts::Heading(m));
    if (m.Relevance == kRelevanceNone) item.Colour = TreeColour::Grey;
  }
  for (const auto& [code, count] : groupCounts) {
    // For example, three shown alerts of code 47 give the group the title of code 47 followed by "
    // (3)".
    tree.FindMutable("WC" + std::to_string(code))->Text =
        ValidationTexts::Title(code) + " (" + std::to_string(count) + ")";
  }
  if (TreeNode* alerts = tree.FindMutable("Notes2")) {
    alerts->Text = "Alerts (" + std::to_string(tree.shownAlerts_) + ")";
    alerts->Expanded = true;
  }

  // The Errors root is always added, so an empty result shows "Errors (0)", neither flagged nor
  // expanded.
  TreeNode& errors = tree.Add("Error", "", "Errors (" + std::to_string(result.Errors.size()) + ")");
  errors.Warning = !result.Errors.empty();
  errors.Expanded = !result.Errors.empty();
  for (std::size_t i = 0; i < result.Errors.size(); ++i) {
    const ValidationMessage& m = result.Errors[i];
    std::string group = "EC" + std::to_string(m.Code);
    // Error groups carry only their title, with no count.
    branch(group, "Error", ValidationTexts::Title(m.Code));
    tree.Add("E" + std::to_string(i), group, ValidationTexts::Heading(m)).Colour = TreeColour::Red;
  }
  // Errors block the next step unless debug mode is on.
  tree.nextEnabled_ = result.Errors.empty() || debugMode;
  return tree;
}

std::string MessageTree::Explain(std::string_view key, const ValidationResult& result) {
  if (key == "Notes") return "Contains various information about the mod being compiled.";
  if (key == "Pi:") {
    return "Lists all PIE files that were found, and will be added to this mod.  Expand this item for more "
           "information.";
  }
  if (key == "Rs:") return "Describes the QL research tree.";
  if (key == "AC:") {
    return "Shows what research topics are auto-completed in certain games.  Expand this item for more information.";
  }
  if (const AutoKind* kind = FindAutoKind(key)) return std::string(kind->explanation);
  if (key == "Cy:" || key == "SC:") {
    return "Expand this item for a list of all " + std::string(key == "Cy:" ? "Cyborgs" : "Super Cyborgs") +
           " available to the skirmish player (template group 5).  This includes both customized and default "
           "cyborg types.";
  }
  if (key == "Notes2") {
    return "Alerts you to any minor problems QLMW found in your mod data (if any).  You aren't strictly required to "
           "fix these before compiling your mod, but it may be a good idea to review the items in question anyway.";
  }
  if (key == "Error") {
    return "Lists any fatal errors found in the mod data, ones that generally cause some sort of a Quarsel crash.  "
           "QLMW cannot fix these errors easily, so you'll have to do it yourself before compiling the WDG.";
  }
  // A cyborg node key such as "Cyb-N5" points to note 5. That note's own key gives the player.
  if (auto n = Number(key, "Cyb-N") ? Number(key, "Cyb-N") : Number(key, "SCy-N")) {
    if (*n < 0 || static_cast<std::size_t>(*n) >= result.Notes.size()) return {};
    const std::string& noteKey = result.Notes[static_cast<std::size_t>(*n)].Key;
    // The whole player number: "Cyb12" is player 12, not player 2.
    std::optional<std::int32_t> owner = Number(noteKey, "Cyb") ? Number(noteKey, "Cyb") : Number(noteKey, "SCy");
    if (!owner) return {};
    // Players 0 to 7 get their fixed text. For example, "Cyb5" gives the skirmish cyborg text, and
    // "Cyb12" falls through to the general text.
    if (*owner >= 0 && *owner <= 7) return std::string(kCyborgOwners[*owner]);
    return "A cyborg of player " + std::to_string(*owner) +
           ", which Quarsel does not have (players 0 to 7).  No player can build it.";
  }
  // Group keys are checked before the single-letter prefixes, because they also begin with W or E.
  if (auto code = Number(key, "WC") ? Number(key, "WC") : Number(key, "EC")) return ValidationTexts::Description(*code);
  if (auto n = Number(key, "W")) return DetailAt(result.Alerts, *n);
  if (auto n = Number(key, "E")) return DetailAt(result.Errors, *n);
  // Other keys, such as "N3" for a plain note, have no explanation.
  return {};
}

const ValidationMessage* MessageTree::MessageOf(std::string_view key, const ValidationResult& result) {
  auto at = [](const std::vector<ValidationMessage>& list, std::optional<std::int32_t> n) -> const ValidationMessage* {
    return n && *n >= 0 && static_cast<std::size_t>(*n) < list.size() ? &list[static_cast<std::size_t>(*n)] : nullptr;
  };
  // Group nodes carry no single message.
  if (StartsWith(key, "WC") || StartsWith(key, "EC")) return nullptr;
  if (StartsWith(key, "W")) return at(result.Alerts, Number(key, "W"));
  if (StartsWith(key, "E")) return at(result.Errors, Number(key, "E"));
  return nullptr;
}

std::string MessageTree::Report(const ValidationResult& result) const {
  constexpr std::string_view kLineEnd = "\r\n";
  std::map<std::string, std::vector<const TreeNode*>> children;
  // Nodes are grouped by parent key in their insertion order; top-level nodes have the parent "".
  for (const TreeNode& n : nodes_) children[n.Parent].push_back(&n);
  std::string text;
  auto line = [&](std::size_t depth, std::string_view words) {
    // Each depth level adds two spaces of indent.
    text.append(depth * 2, ' ');
    text += words;
    text += kLineEnd;
  };
  auto print = [&](auto&& self, const TreeNode& n, std::size_t depth) -> void {
    line(depth, n.Text);
    if (const ValidationMessage* m = MessageOf(n.Key, result)) {
      // The detail under its heading, each of its lines indented.
      std::string detail = ValidationTexts::Detail(*m);
      std::size_t start = 0;
      // The detail is split on "\n", a trailing "\r" is stripped, and empty lines are dropped. For
      // example, "a\r\n\r\nb" prints "a" and "b". An empty detail prints nothing.
      while (start <= detail.size()) {
        std::size_t cut = detail.find('\n', start);
        std::string_view part = std::string_view(detail).substr(start, cut == std::string::npos ? std::string::npos : cut - start);
        if (!part.empty() && part.back() == '\r') part.remove_suffix(1);
        if (!part.empty()) line(depth + 1, part);
        if (cut == std::string::npos) break;
        start = cut + 1;
      }
    }
    // Children sit one level deeper, at the same depth as the detail lines.
    for (const TreeNode* c : children[n.Key]) self(self, *c, depth + 1);
  };
  for (const TreeNode* root : children[""]) print(print, *root, 0);
  return text;
}

}  // namespace qlmw
