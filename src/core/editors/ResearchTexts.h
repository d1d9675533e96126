#pragma once
// The texts the research editor shows for a topic's links: prerequisite
// and result rows, the "Information:" text about an item a result makes
// available, the completion message's lines, and the captions of the icon
// and "Menu Icon:" drop-downs with the values they store.

#include <span>
#include <string>
#include <string_view>

#include "model/DataSet.h"
#include "model/ResearchLinks.h"

namespace qlmw {

// A row of the prerequisite or result list.
struct LinkRowText {
  std::string Text;
  int Family = 0;      // the family of the item found (its icon); 0 not found
  bool Found = false;  // false: the unknown-item icon
};

// One entry of the "Left Icon" / "Right Icon" drop-downs.
struct ResearchIcon {
  std::string_view Caption;
  std::string_view Value;
};

inline constexpr std::string_view kNewPrereqRow = "(New Prerequisite)";
inline constexpr std::string_view kNewResultRow = "New Technology";
inline constexpr std::string_view kUnusedMessage = "This message type is not used.";
inline constexpr std::string_view kCannotLocate = "Internal error: cannot locate turret data.";

class ResearchTexts {
 public:
  // A prerequisite row: a topic as name + " (pri. #" + key + ")", a
  // structure by name, anything not found as "( " + ID + " )", none yet
  // ("" or "0") as "(New Prerequisite)".  The same text whether the list is
  // filled or an item was just chosen.
  static LinkRowText PrereqRow(const DataSet& data, const ResearchPrereq& prereq);

  // A result row when the list is filled: the name of the item made
  // available (a function by its ID), "(?) " + ID when it is not found; a
  // fresh result ("0", "0", "0") as "New Technology"; a result that makes
  // nothing available reads as after an edit.
  static LinkRowText ResultRow(const DataSet& data, const ResearchResult& result);
  // A result row after its result was edited: "Add X", "Replace X With Y",
  // "Remove Y", "(Ignore)", "New Result"; for functions the type's name +
  // ": " + ID or "(Invalid function: ID)".  "" reads like "0".
  static std::string EditedResultRow(const DataSet& data, const ResearchResult& result);

  // The "Information:" text about the item of `family` with `id` that a
  // result makes available; standard: where the warhead names come from.
  // Lines are separated by "\r\n".
  static std::string Info(const DataSet& data, const DataSet& standard, int family, std::string_view id);

  // The completion message box: the message's four lines joined by "\r\n";
  // empty for none ("" or "0") or a message the data set lacks.
  static std::string MessageLines(const DataSet& data, std::string_view messageId);

  // The icon drop-downs: caption and stored value by position.
  static std::span<const ResearchIcon> Icons();
  // Position of a stored icon value; -1 (no entry) when it is not listed.
  static int IconIndex(std::string_view value);
  // "Menu Icon:" entries: position = family code of the item shown, 0 for
  // custom models.
  static std::span<const std::string_view> MenuIcons();
  // Result "Add:" types: position = the family code stored, 10 functions.
  static std::span<const std::string_view> ResultTypes();
};

}  // namespace qlmw
