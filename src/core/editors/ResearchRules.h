#pragma once
// The decisions of the research editor that are not texts: what a choice
// in a picker stores, which row the prerequisite and result panels show
// after a removal, where "Edit..." of the completion message leads, and how
// the result controls compare with the default topic.

#include <string>
#include <string_view>
#include <vector>

#include "model/DataSet.h"
#include "model/ResearchLinks.h"

namespace qlmw {

// Where "Edit..." of the completion message leads.
enum class MessageEditPlan {
  NoMessage,    // "4|No message template specified"
  Listed,       // the project lists it: select it
  AddFirst,     // only the standard has it: ask, then add it
  NotFound,     // nowhere: beep and "5|Internal error: ..."
};

inline constexpr std::string_view kNoMessageStatus = "4|No message template specified";
inline constexpr std::string_view kMessageNotFoundStatus =
    "5|Internal error: Could not locate this message template for editing.";
inline constexpr std::string_view kAddMessageQuestion =
    "This message type must be added to your project before it can be edited.  Would you like to do that now?";

// How the research list marks a row for the topic on show.
enum class ResearchListMark { None, Topic, Prereq };

class ResearchRules {
 public:
  // True for an ID that stands for no item: "" or "0".
  static bool IsNone(std::string_view id) { return id.empty() || id == "0"; }

  // The ID a picker entry stands for: its key without the two-character
  // key code ("" for "- None -").
  static std::string IdOfKey(std::string_view key);
  // The ID a picker choice stores (completion message, item shown,
  // prerequisite): the item's ID, "0" for "- None -", so that no item reads
  // the same in the record, the project file and the stats files.
  static std::string StoredIdOfKey(std::string_view key);

  // Where "Edit..." leads for the topic's message ID; position receives the
  // message's list position when the project lists it.
  static MessageEditPlan PlanMessageEdit(const DataSet& project, const DataSet& standard, std::string_view messageId,
                                         int& position);

  // The row (1-based) a list of links shows after row n was removed and
  // `remaining` rows are left: the row now at n, the new last row when the
  // last was removed, 0 (the panel hidden) when none is left.
  static int RowAfterRemoval(int removed, int remaining);

  // A result after choosing in a picker: k = 1 "Add:", 2 "Remove:"; the
  // type drop-down's position `type`; id "" for the first entry.  The
  // chosen ID (or "0"), the other ID "0" when the type changed, and the
  // family code = the type.
  static ResearchResult ChooseResult(const ResearchResult& stored, int type, int k, std::string_view id);

  // White (true) when the default topic has a result of that family code,
  // or the topic has no default.
  static bool ResultTypeIsDefault(const ItemRecord& def, bool hasDefault, int family);
  // White (true) when the default topic has a result of the same family
  // whose made-available or made-obsolete ID equals this result's, or the
  // topic has no default.
  static bool ResultIsDefault(const ItemRecord& def, bool hasDefault, const ResearchResult& result);

  // The kind of prerequisite n as the panel shows it: 0 topic, 1 structure,
  // -1 for another kind text (the panel is not shown) or no such triple.
  static int PrereqPanelKind(const ItemRecord& topic, int n);

  // Prerequisite n made a prerequisite of the kind (0 topic, 1 structure)
  // and the ID a picker choice stores; false when the topic has no
  // prerequisite n.
  static bool SetPrereq(ItemRecord& topic, int n, int kind, const std::string& id);
  // The default topic's prerequisites in place of the topic's own; the rest
  // of the topic stays.
  static void ResetPrereqs(ItemRecord& topic, const ItemRecord& def);
  // Result n replaced; false when the topic has no result n.
  static bool SetResult(ItemRecord& topic, int n, const ResearchResult& result);
  // The item shown with the topic in the game's research menu: its family
  // (the "Menu Icon:" entry) and its ID.
  static void SetShownItem(ItemRecord& topic, int family, const std::string& id);

  // The key of a prerequisite's list row: the family key code of its kind
  // and its ID.
  static std::string PrereqKey(const ResearchPrereq& prereq);
  // A research list row (keyed by a topic ID) is the topic itself, one of
  // its topic prerequisites, or neither.
  static ResearchListMark MarkOf(const ItemRecord& topic, std::string_view key);
  // Slots of the project's topics whose completion message is the message,
  // in slot order.
  static std::vector<int> TopicsUsingMessage(const DataSet& data, std::string_view messageId);
};

}  // namespace qlmw
