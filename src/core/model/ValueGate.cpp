/*
 * Checks one item's values against what a project file can keep: IDs, names and texts must fit
 * kStoredTextMax and hold no line break, parameters must lie in their field's store range, and
 * flags must stay within the family's kept bits. Check gathers one GateFinding per problem.
 * CheckStoredValues returns these findings, while ClampStoredValues also applies each one through
 * ClampFinding. FindingChanged compares two records at a finding's place, AnyRefused reports
 * findings that cannot be clamped, and the Describe functions turn findings into message text.
 */
#include "model/ValueGate.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "model/Family.h"
#include "model/FieldInfo.h"
#include "model/ItemRecord.h"
#include "model/ResearchFields.h"

namespace qlmw {
namespace {

constexpr std::uint32_t kTech = kFlagTechMask;
constexpr std::uint32_t kTechDesign = kFlagTechMask | kFlagDesignable;

// Per family: the flag bits its section's status bytes keep.
constexpr std::array<std::uint32_t, kFamilyCount + 1> kKeptFlags{
    0,
    // weapons: status, targeting, warhead and effects bytes
    kTechDesign | 0x100 | 0x200 | 0x400 | 0x800 | 0x1000 | 0x2000 | 0x4000 | 0x8000 | 0x40000 | 0x80000,
    kTechDesign,          // sensors
    kTechDesign,          // ECMs
    kTechDesign,          // repair turrets
    kTechDesign,          // construction turrets
    kTech | 0x100,        // commanders: "Let QL determine factory settings"
    kTech,                // structures
    kTechDesign,          // chassis
    kTechDesign,          // propulsions
    0,                    // functions
    0,                    // unit templates
    kTech | 0x100 | 0x200,  // research topics: major, no share
    0,                    // research messages
    0x100 | 0x200 | 0x400,  // features: indestructible, obstacle, misc
};

// Indexed by family code. Entry 0, "item", is the word FamilyItemWord gives for an invalid family.
constexpr std::array<std::string_view, kFamilyCount + 1> kItemWords{
    "item",      "weapon",    "sensor",         "ECM",        "repair turret",  "construction turret",
    "commander", "structure", "chassis",        "propulsion", "function",       "unit template",
    "research topic", "research message", "feature"};

// A text as a message shows it: a long one cut, with its length.
std::string ShownText(const std::string& text) {
  constexpr std::size_t kShown = 40;
  std::string out = "\"";
  // For example, a 70-character text is shown as its first 40 characters followed by ..." in the
  // quotes.
  if (text.size() > kShown) {
    out += text.substr(0, kShown) + "...\"";
  } else {
    out += text + "\"";
  }
  // The length is added only past the stored maximum, so a short text reported for a line break
  // shows no length.
  if (text.size() > kStoredTextMax) out += " (" + std::to_string(text.size()) + " characters)";
  return out;
}

std::string RangeText(const StoreRange& r) { return std::to_string(r.min) + " to " + std::to_string(r.max); }

std::string HexText(std::uint32_t v) {
  char buf[16];
  // The buffer fits the longest result, "0xFFFFFFFF", with its terminator.
  std::snprintf(buf, sizeof buf, "0x%X", v);
  return buf;
}

bool HasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

// The name of Stris `index` in a sentence: the field table's name for a
// fixed field, else what the later entries hold in the family.
std::string StriName(int family, int index) {
  // The field table is consulted first, so a named fixed field takes precedence over the computed
  // names below.
  if (const FieldInfo* f = FindStriField(family, index)) return std::string(f->name);
  const Family fam = static_cast<Family>(family);
  if (fam == Family::Research && index >= research_stri::kFirstPrereq) {
    // Indices 7..9 give "prerequisite 1", and index 10 gives "prerequisite 2".
    return "prerequisite " + std::to_string((index - research_stri::kFirstPrereq) / 3 + 1);
  }
  // Indices 2..4 give "graphics entry 1".
  if (fam == Family::Propulsions && index >= 2) return "graphics entry " + std::to_string((index - 2) / 3 + 1);
  if (fam == Family::Functions) return "value " + std::to_string(index);
  return "text " + std::to_string(index);
}

GateFinding Base(const ItemRecord& item) {
  GateFinding f;
  f.family = item.Family;
  // The ID shown in messages is cut at the stored maximum with "..." added, even when the ID
  // itself is the finding.
  f.id = item.ID.size() > kStoredTextMax ? item.ID.substr(0, kStoredTextMax) + "..." : item.ID;
  return f;
}

// A text field: too long is clamped to its first 63 characters, a line
// break is refused (no cut could keep what the user meant).
void CheckText(const ItemRecord& item, GatePart part, int index, std::string field, const std::string& text,
               std::vector<GateFinding>& out) {
  // The line break check comes first and returns, so a text that is both broken and too long
  // yields one finding. No stored value is set for it.
  if (HasLineBreak(text)) {
    GateFinding f = Base(item);
    f.part = part;
    f.index = index;
    f.field = std::move(field);
    f.value = ShownText(text);
    f.limit = "one line";
    out.push_back(std::move(f));
    return;
  }
  // A text exactly at the maximum length is kept as it is.
  if (text.size() <= kStoredTextMax) return;
  GateFinding f = Base(item);
  f.part = part;
  f.index = index;
  f.field = std::move(field);
  f.value = ShownText(text);
  f.limit = std::to_string(kStoredTextMax) + " characters";
  // An ID cannot be cut: everything that names the item would lose it.
  f.clampable = part != GatePart::Id;
  if (f.clampable) f.stored = "\"" + text.substr(0, kStoredTextMax) + "\"";
  out.push_back(std::move(f));
}

std::optional<GateFinding> CheckParm(int family, int index, std::int32_t value) {
  const FieldInfo* info = FindParmField(family, index);
  // Parameters with no table entry, or whose store kind is None, are not checked.
  if (!info || info->store == FieldStore::None) return std::nullopt;
  const StoreRange r = RangeOf(info->store);
  if (value >= r.min && value <= r.max) return std::nullopt;
  GateFinding f;
  // The id is not filled here. Check copies it from Base, while CheckParmValue returns the finding
  // without it.
  f.family = family;
  f.part = GatePart::Parm;
  f.index = index;
  f.field = std::string(info->name);
  f.value = std::to_string(value);
  f.limit = RangeText(r);
  f.clampable = true;
  // For example, with a range of 0 to 255, a value of 300 gives value "300", limit "0 to 255" and
  // stored "255".
  f.stored = std::to_string(std::clamp(value, r.min, r.max));
  return f;
}

bool Check(const ItemRecord& item, std::vector<GateFinding>& out) {
  const int family = item.Family;
  // An invalid family yields no findings and returns false, so ClampStoredValues leaves the item
  // unchanged.
  if (!IsValidFamily(family)) return false;
  const Family fam = static_cast<Family>(family);
  // Functions and messages get no name check.
  const bool named = fam != Family::Functions && fam != Family::Messages;
  CheckText(item, GatePart::Id, 0, "ID", item.ID, out);
  if (named) CheckText(item, GatePart::Name, 0, "name", item.Name, out);
  // Parms and Stris are checked from index 1, skipping index 0. Refs are checked from index 0.
  for (std::size_t i = 1; i < item.Parms.size(); ++i) {
    if (auto f = CheckParm(family, static_cast<int>(i), item.Parms[i])) {
      f->id = Base(item).id;
      out.push_back(std::move(*f));
    }
  }
  // All lost bits produce one finding. Its value is the whole flags word, and its stored value is
  // the part that is kept.
  const std::uint32_t lost = item.Flags & ~KeptFlags(family);
  if (lost != 0) {
    GateFinding f = Base(item);
    f.part = GatePart::Flags;
    f.field = "flags";
    f.value = HexText(item.Flags);
    f.limit = "bits " + HexText(KeptFlags(family));
    f.clampable = true;
    f.stored = HexText(item.Flags & KeptFlags(family));
    out.push_back(std::move(f));
  }
  for (std::size_t i = 1; i < item.Stris.size(); ++i) {
    CheckText(item, GatePart::Stri, static_cast<int>(i), StriName(family, static_cast<int>(i)), item.Stris[i], out);
  }
  for (std::size_t i = 0; i < item.Refs.size(); ++i) {
    // Refs 0..2 are named "result 1", and Refs 3..5 are named "result 2".
    CheckText(item, GatePart::Ref, static_cast<int>(i), "result " + std::to_string(i / 3 + 1), item.Refs[i], out);
  }
  return true;
}

}  // namespace

std::vector<GateFinding> CheckStoredValues(const ItemRecord& item) {
  std::vector<GateFinding> out;
  // The false return for an invalid family needs no handling here, since the list just stays
  // empty.
  Check(item, out);
  return out;
}

std::vector<GateFinding> ClampStoredValues(ItemRecord& item) {
  std::vector<GateFinding> out;
  if (!Check(item, out)) return out;
  // The findings are applied in the order Check produced them. Refused ones are skipped inside
  // ClampFinding.
  for (const GateFinding& f : out) ClampFinding(item, f);
  return out;
}

void ClampFinding(ItemRecord& item, const GateFinding& f) {
  if (!f.clampable) return;
  // Each index is checked against the current array size before it is used.
  const auto at = static_cast<std::size_t>(f.index);
  switch (f.part) {
    case GatePart::Name: item.Name.resize(std::min(item.Name.size(), kStoredTextMax)); break;
    case GatePart::Stri:
      if (at < item.Stris.size()) item.Stris[at].resize(std::min(item.Stris[at].size(), kStoredTextMax));
      break;
    case GatePart::Ref:
      if (at < item.Refs.size()) item.Refs[at].resize(std::min(item.Refs[at].size(), kStoredTextMax));
      break;
    case GatePart::Parm:
      if (at < item.Parms.size()) {
        // The range is read again from the item's family and index, not from the finding's text.
        const StoreRange r = ParmStoreRange(item.Family, f.index);
        item.Parms[at] = std::clamp(item.Parms[at], r.min, r.max);
      }
      break;
    case GatePart::Flags: item.Flags &= KeptFlags(item.Family); break;
    // IDs are never cut.
    case GatePart::Id: break;
  }
}

bool FindingChanged(const ItemRecord& before, const ItemRecord& after, const GateFinding& f) {
  auto text = [](const std::vector<std::string>& v, int i) -> const std::string* {
    return i >= 0 && static_cast<std::size_t>(i) < v.size() ? &v[static_cast<std::size_t>(i)] : nullptr;
  };
  switch (f.part) {
    case GatePart::Id: return before.ID != after.ID;
    case GatePart::Name: return before.Name != after.Name;
    case GatePart::Parm: return before.Parm(f.index) != after.Parm(f.index);
    case GatePart::Flags: return before.Flags != after.Flags;
    case GatePart::Stri: return before.Stri(f.index) != after.Stri(f.index);
    case GatePart::Ref: {
      const std::string* a = text(before.Refs, f.index);
      const std::string* b = text(after.Refs, f.index);
      // A Refs entry missing on either side counts as a change.
      return !a || !b || *a != *b;
    }
  }
  // Reached only for a part value outside the listed cases.
  return true;
}

bool AnyRefused(const std::vector<GateFinding>& findings) {
  return std::any_of(findings.begin(), findings.end(), [](const GateFinding& f) { return !f.clampable; });
}

std::string DescribeFinding(const GateFinding& f) {
  return std::string(FamilyItemWord(f.family)) + " " + f.id + ": " + DescribeValue(f);
}

std::string DescribeValue(const GateFinding& f) {
  std::string out = f.field + " " + f.value;
  // The "one line" limit is tested first because a line break finding can be on any text part.
  if (f.limit == "one line") return out + " holds a line break; a project file keeps a text on one line";
  if (f.part == GatePart::Flags) return out + " holds bits a project file does not keep (it keeps " + f.limit + ")";
  if (f.part == GatePart::Parm) return out + " is outside what a project file keeps (" + f.limit + ")";
  return out + " is longer than a project file keeps (" + f.limit + ")";
}

std::string DescribeClamp(const GateFinding& f) {
  // For example, a weapon W1 with a too-long name gives: weapon W1: name "..." is longer than a
  // project file keeps (N characters); stored as "...".
  return DescribeFinding(f) + (f.clampable ? "; stored as " + f.stored : "; refused");
}

std::optional<GateFinding> CheckParmValue(int family, int index, std::int32_t value) {
  // Checks one parameter value on its own. The result carries no id.
  return CheckParm(family, index, value);
}

std::uint32_t KeptFlags(int family) {
  // An invalid family gets 0, so ClampFinding on a Flags finding would clear every bit.
  return IsValidFamily(family) ? kKeptFlags[static_cast<std::size_t>(family)] : 0;
}

std::string_view FamilyItemWord(int family) {
  return IsValidFamily(family) ? kItemWords[static_cast<std::size_t>(family)] : kItemWords[0];
}

}  // namespace qlmw
