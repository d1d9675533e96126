/*
 * Builds the texts the research editor shows for a topic's links: the prerequisite and result
 * rows, the information text about an item a result makes available, the completion message, and
 * the icon and result-type lists. The row builders and Info resolve IDs through Find, which treats
 * "" and "0" alike as no item and points into the data set's own family table. Info branches on
 * the family code to a block of lines for that family, and hands weapons and functions to
 * WeaponLines and FunctionInfo. Every multi-line text ends each line with kBreak.
 */
#include "editors/ResearchTexts.h"

#include <array>

#include "base/NumberFormat.h"
#include "base/Numeric.h"
#include "model/FunctionTypes.h"
#include "model/ItemOps.h"
#include "model/ResearchFields.h"
#include "model/Vocabulary.h"

namespace qlmw {
namespace {

// Family codes as plain ints, because results and lookups carry the family as a number; Info's
// switch uses the literal codes 1 to 9 below kFunctions.
constexpr int kStructures = static_cast<int>(Family::Structures);
constexpr int kResearch = static_cast<int>(Family::Research);
constexpr int kFunctions = static_cast<int>(Family::Functions);
constexpr int kMessages = static_cast<int>(Family::Messages);
// Line appends this after every line, so multi-line texts end with a trailing break; MessageLines
// puts it only between lines.
constexpr const char* kBreak = "\r\n";

// Position is what IconIndex returns and Value is what a topic stores; entry 0 stores "0", which
// IsNone reads as no icon.
constexpr std::array<ResearchIcon, 14> kIcons{{
    {"- None -", "0"},
    {"Cyborg Icon", "IMAGE_RES_CYBORGTECH"},
    {"Tank Icon", "IMAGE_RES_DROIDTECH"},
    {"Accuracy Upgrade", "IMAGE_RES_GRPACC"},
    {"Firepower Upgrade", "IMAGE_RES_GRPDAM"},
    {"ROF Upgrade", "IMAGE_RES_GRPROF"},
    {"IMAGE_RES_GRPREP", "IMAGE_RES_GRPREP"},
    {"IMAGE_RES_GRPUPG", "IMAGE_RES_GRPUPG"},
    {"IMAGE_RES_COMPUTERTECH", "IMAGE_RES_COMPUTERTECH"},
    {"Bunker Icon", "IMAGE_RES_DEFENCE"},
    {"Power Icon", "IMAGE_RES_POWERTECH"},
    {"Structure Icon", "IMAGE_RES_STRUCTURETECH"},
    {"IMAGE_RES_SYSTEMTECH", "IMAGE_RES_SYSTEMTECH"},
    {"Weapon Icon", "IMAGE_RES_WEAPONTECH"},
}};

constexpr std::array<std::string_view, 10> kMenuIcons{"Custom PIE Files", "Weapon", "Sensor",    "ECM",  "Repair",
                                                      "Truck",            "Commander", "Structure", "Body", "Propulsion"};
constexpr std::array<std::string_view, 11> kResultTypes{"(Nothing)", "Weapon",    "Sensor",    "ECM",
                                                        "Repair",    "Truck",     "Commander", "Structure",
                                                        "Body",      "Propulsion", "Upgrade"};

// Both forms of "nothing chosen" are accepted everywhere here, so a field saved as "" and one
// saved as "0" give the same row or text.
bool IsNone(std::string_view id) { return id.empty() || id == "0"; }

// Yields null for an invalid family, a none ID, or a lookup slot of 0 or less, so callers only
// need the null check; the search hint starts at 0 and its updated value is not kept.
const ItemRecord* Find(const DataSet& data, int family, std::string_view id) {
  if (!IsValidFamily(family) || IsNone(id)) return nullptr;
  int hint = 0;
  const int slot = FindItem(family, data, id, hint);
  return slot > 0 ? &data.Table(family).Items[static_cast<std::size_t>(slot)] : nullptr;
}

std::string Num(std::int32_t v) { return std::to_string(v); }

// A function value as a number; a text that is none counts as 0.
double ValueOf(const std::string& text) {
  double v = 0;
  return ParseDouble(text, v) ? v : 0;
}
std::string ValueText(const std::string& text) { return FormatGeneral(ValueOf(text)); }

// Always adds the break after the line, including the last one.
void Line(std::string& out, const std::string& line) {
  out += line;
  out += kBreak;
}

// "Max Range:" and "Firepower:" of a weapon.
void WeaponLines(std::string& out, const ItemRecord& w, const DataSet& standard) {
  // "###.#" leaves a bare point after a whole number ("14."): drop it.
  std::string range = FormatNumber(w.Parm(11) / 128.0, "###.#");
  if (!range.empty() && range.back() == '.') range.pop_back();
  Line(out, "Max Range: " + range + " sq.");
  // The stored warhead is shifted by one to index the table, so stored 0 reads row 1 and stored -1
  // gives row 0, which is outside 1..kWarheadRows and leaves the name empty.
  const int row = w.Parm(22) + 1;
  const std::string warhead =
      row >= 1 && row <= kWarheadRows ? standard.Warheads.Rows[static_cast<std::size_t>(row)].DisplayName : std::string();
  Line(out, "Firepower: " + Num(w.Parm(21)) + ", " + warhead);
}

// Returns "" for types outside kFirstUpgradeFunction..kFunctionTypeMax. Type 19 gets a fixed note
// with no heading. Every other type gets the "ID:" heading and a blank line, then one percent line
// per value; which string field holds each value depends on the type.
std::string FunctionInfo(const ItemRecord& f) {
  const int type = f.Parm(1);
  if (type < kFirstUpgradeFunction || type > kFunctionTypeMax) return {};
  if (type == 19) return "(ECM effects unknown)";
  auto s = [&](int i) { return f.Stri(i); };
  // Only values above 0 are listed, so zero, negative or unparsable values drop their line.
  auto above = [&](int i) { return ValueOf(f.Stri(i)) > 0; };
  std::string heading = f.ID + ":" + kBreak + kBreak;
  std::string body;
  // For example, Stri(1) "25" for type 8 gives "Power Yield +25%"; unparsable text shows as 0
  // through ValueText.
  auto pct = [&](const std::string& caption, int i) { Line(body, caption + ValueText(s(i)) + "%"); };
  switch (type) {
    case 8: pct("Power Yield +", 1); break;
    case 9: pct("Research Rates +", 1); break;
    case 10: pct("Production Rates +", 4); break;
    // Types 11 and 17 share the repair caption.
    case 11:
    case 17: pct("Repair Rates +", 1); break;
    case 12: pct("Re-arm Rates +", 1); break;
    // Both read armour from Stri(1) and durability from Stri(2); only type 14 also lists Stri(3).
    case 13:
    case 14:
      if (above(1)) pct("Armor +", 1);
      if (above(2)) pct("Durability + ", 2);
      if (type == 14 && above(3)) pct("Nexus Resistance + ", 3);
      break;
    // Reads Stri(3) to Stri(6), but lists durability (Stri(4)) last.
    case 15:
      if (above(3)) pct("Speed +", 3);
      if (above(5)) pct("Kinetic Armor + ", 5);
      if (above(6)) pct("Thermal Armor + ", 6);
      if (above(4)) pct("Durability + ", 4);
      break;
    case 16: pct("Construction Rates +", 1); break;
    case 18: pct("All Sight Ranges +", 2); break;
    case 20: {
      // The subclass is an index into the weapon subclasses; anything else
      // is named as unknown rather than read past the list.
      std::int32_t sub = -1;
      // A subclass that does not parse as a 32-bit integer, or falls outside the vocabulary,
      // counts as invalid.
      const bool valid = ParseInt32(s(1), sub) && sub >= 0 && sub < static_cast<int>(WeaponSubclassEditor().size());
      // A valid subclass replaces the "ID:" heading entirely; an invalid one keeps that heading
      // and adds a line quoting the raw text.
      heading = valid ? "Upgrades " + std::string(VocabText(WeaponSubclassEditor(), sub)) + " weapons" + kBreak + kBreak
                      : heading + "(Unknown weapon subclass: " + s(1) + ")" + kBreak;
      if (above(5)) pct("Firepower +", 5);
      if (above(3)) pct("Near Accuracy +", 3);
      if (above(4)) pct("Far Accuracy +", 4);
      if (above(2)) pct("Rate of Fire +", 2);
      break;
    }
    // A type in range but without a case gets only the heading.
    default: break;
  }
  return heading + body;
}

}  // namespace

// Any kind other than Structure is looked up among research topics.
LinkRowText ResearchTexts::PrereqRow(const DataSet& data, const ResearchPrereq& prereq) {
  const int family = prereq.kind == PrereqKind::Structure ? kStructures : kResearch;
  // A prerequisite not chosen yet reads as "Add New" made it.
  if (IsNone(prereq.id)) return {std::string(kNewPrereqRow), 0, true};
  const ItemRecord* item = Find(data, family, prereq.id);
  // Not found gives family 0 and Found false, with the ID in brackets, e.g. "( X )".
  if (!item) return {"( " + prereq.id + " )", 0, false};
  if (family == kStructures) return {item->Name, family, true};
  // A topic shows its name with its kAiOrder value, e.g. a value of 12 gives "Name (pri. #12)".
  return {item->Name + " (pri. #" + Num(item->Parm(research_parm::kAiOrder)) + ")", family, true};
}

LinkRowText ResearchTexts::ResultRow(const DataSet& data, const ResearchResult& result) {
  // A result not chosen yet reads as "Add New" made it; one that makes
  // nothing available reads as after an edit ("Remove X", "(Ignore)").
  if (result.family == 0 && IsNone(result.id) && IsNone(result.replaced)) return {std::string(kNewResultRow), 0, true};
  // An empty ID with a replaced ID, or a family outside 1..kFunctions, takes the edited text with
  // family 0 but Found true, so the row gets no unknown-item icon.
  if (IsNone(result.id) || result.family < 1 || result.family > kFunctions)
    return {EditedResultRow(data, result), 0, true};
  const ItemRecord* item = Find(data, result.family, result.id);
  // The family is valid, but the ID is missing from the data set.
  if (!item) return {"(?) " + result.id, 0, false};
  return {result.family == kFunctions ? item->ID : item->Name, result.family, true};
}

std::string ResearchTexts::EditedResultRow(const DataSet& data, const ResearchResult& result) {
  // Family 0 reads "New Result" whatever the IDs hold.
  if (result.family == 0) return "New Result";
  if (result.family == kFunctions) {
    if (IsNone(result.id)) return "(Ignore)";
    const ItemRecord* f = Find(data, kFunctions, result.id);
    // A function the data set lacks reads as type 0, so it falls under the invalid text.
    const int type = f ? f->Parm(1) : 0;
    if (type < kFirstUpgradeFunction) return "(Invalid function: " + result.id + ")";
    return std::string(FunctionTypeName(type)) + ": " + result.id;
  }
  // Every other family code, including codes above kFunctions, goes through add/remove. For
  // example, id "A" with replaced "B" gives "Replace B With A"; id none with replaced "B" gives
  // "Remove B".
  const bool added = !IsNone(result.id);
  const bool replaced = !IsNone(result.replaced);
  if (added && replaced) return "Replace " + result.replaced + " With " + result.id;
  if (added) return "Add " + result.id;
  if (replaced) return "Remove " + result.replaced;
  return "(Ignore)";
}

std::string ResearchTexts::Info(const DataSet& data, const DataSet& standard, int family, std::string_view id) {
  if (family < 1 || family > kFunctions || IsNone(id)) return {};
  const ItemRecord* item = Find(data, family, id);
  // A missing item gives the same internal-error text for every family.
  if (!item) return std::string(kCannotLocate);
  if (family == kFunctions) return FunctionInfo(*item);
  const ItemRecord& r = *item;
  std::string out = r.Name + ":" + kBreak + kBreak;
  switch (family) {
    case 1:
      Line(out, "Cost: " + Num(r.Parm(2)));
      WeaponLines(out, r, standard);
      break;
    case 2: {
      static constexpr std::string_view kKinds[] = {"", "Artillery Item", "Artillery CB", "VTOL Strike Item",
                                                    "VTOL CB", "Wide-Spectrum Item"};
      const int kind = r.Parm(1);
      // Index 0 of kKinds is empty and is never printed; kinds outside 1..5 add no line.
      if (kind >= 1 && kind <= 5) Line(out, std::string(kKinds[kind]));
      Line(out, "Cost: " + Num(r.Parm(2)));
      // The range is stored in 128ths of a tile, so 1280 shows as "10.0 sq".
      Line(out, "Sight Range: " + FormatNumber(r.Parm(8) / 128.0, "##0.0") + " sq");
      break;
    }
    case 3: Line(out, "Cost: " + Num(r.Parm(2))); break;
    case 4:
      Line(out, "Cost: " + Num(r.Parm(2)));
      Line(out, "Repair Rate: " + Num(r.Parm(8)) + "/sec");
      break;
    case 5:
      Line(out, "Cost: " + Num(r.Parm(2)));
      Line(out, "Build Rate: " + Num(r.Parm(8)) + "/sec");
      break;
    case 6: {
      const ItemRecord* weapon = Find(data, 1, r.Stri(1));
      // When bit 0x100 of Flags is set, the cost is taken from the weapon named in Stri(1), or 0
      // if no such weapon exists; otherwise it is the item's own Parm(1).
      const std::int32_t cost = (r.Flags & 0x100) ? (weapon ? weapon->Parm(2) : 0) : r.Parm(1);
      Line(out, "Cost: " + Num(cost));
      if (weapon) WeaponLines(out, *weapon, standard);
      break;
    }
    case 7:
      // Replaces the plain "Name:" heading with the name and its two size values.
      out = r.Name + " (" + Num(r.Parm(5)) + "x" + Num(r.Parm(6)) + ")" + kBreak + kBreak;
      Line(out, "Cost: " + Num(r.Parm(3)));
      Line(out, "Armor: " + Num(r.Parm(10)));
      Line(out, "Durability: " + Num(r.Parm(11)));
      break;
    case 8:
      Line(out, "Cost: " + Num(r.Parm(2)));
      Line(out, "Engine: " + Num(r.Parm(8)));
      Line(out, "Weight: " + Num(r.Parm(6)));
      Line(out, "Armor: " + Num(r.Parm(9)) + "Kin, " + Num(r.Parm(10)) + "Th");
      Line(out, "Durability: " + Num(r.Parm(7)));
      break;
    case 9: {
      static constexpr std::string_view kKinds[] = {"Legged", "Wheeled", "Half-Tracked", "Tracked", "Ski",
                                                    "Hover",  "Jump",    "Propellor",    "VTOL"};
      // Parm(2) is shown as a multiplier in hundredths, e.g. 150 becomes 1.5 formatted "###.00"
      // with an "x".
      Line(out, "Cost: " + FormatNumber(r.Parm(2) / 100.0, "###.00") + "x");
      const int kind = r.Parm(1);
      if (kind >= 0 && kind <= 8) Line(out, std::string(kKinds[kind]));
      Line(out, "Max Speed: " + Num(r.Parm(8)));
      break;
    }
    default: break;
  }
  return out;
}

std::string ResearchTexts::MessageLines(const DataSet& data, std::string_view messageId) {
  const ItemRecord* m = Find(data, kMessages, messageId);
  if (!m) return {};
  std::string out;
  // Empty lines are kept, so each message field keeps its position in the box.
  for (int k = 0; k < message_stri::kLines; ++k) {
    if (k > 0) out += kBreak;
    out += m->Stri(message_stri::kFirstText + k);
  }
  return out;
}

std::span<const ResearchIcon> ResearchTexts::Icons() { return kIcons; }

// Returns the first entry whose stored value matches; "0" gives 0.
int ResearchTexts::IconIndex(std::string_view value) {
  for (std::size_t i = 0; i < kIcons.size(); ++i)
    if (kIcons[i].Value == value) return static_cast<int>(i);
  return -1;
}

std::span<const std::string_view> ResearchTexts::MenuIcons() { return kMenuIcons; }
std::span<const std::string_view> ResearchTexts::ResultTypes() { return kResultTypes; }

}  // namespace qlmw
