// Chassis, propulsions and unit templates.

#include <array>
#include <string>
#include <unordered_map>

#include "base/Log.h"
#include "base/LogValue.h"
#include "base/StringUtil.h"
#include "databases/FamilySection.h"
#include "databases/ItemPlacement.h"
#include "databases/ModelNames.h"
#include "databases/SectionReaders.h"
#include "model/Family.h"
#include "model/ItemOps.h"
#include "model/PropulsionGfx.h"

namespace qlmw {
namespace {

// The family codes used to look up data tables and placers.
constexpr int kChassis = static_cast<int>(Family::Chassis);
constexpr int kPropulsions = static_cast<int>(Family::Propulsions);
constexpr int kTemplates = static_cast<int>(Family::Templates);

}  // namespace

void ReadBodysSection(DtbSection& s) {
  DataSet& data = s.Target.Data;
  // A New section empties the chassis family first; other modes read records on top of what is
  // loaded.
  if (s.IsNew()) EmptyFamily(data, kChassis, true);
  ReadFamilyRecords(s, LayoutOf("Bodys"));
  LogFamilyCount(data, kChassis, "chassis available");
}

void ReadPropsSection(DtbSection& s) {
  DataSet& data = s.Target.Data;
  if (s.IsNew()) EmptyFamily(data, kPropulsions, false);
  const RecordLayout& layout = LayoutOf("Props");
  // The placer receives every usable record with its neighbour IDs, and Finish is called once
  // after the loop.
  FamilyPlacer placer(data, kPropulsions, s.Mode, s.Lines);
  // A triple names its chassis by ID, exact first, then in any letter case
  // (standards are written by hand); the triple keeps the chassis's own ID.
  int hint = 0;  // exact look-ups tend to follow the chassis list
  std::unordered_map<std::string, int> chassisAnyCase;
  auto findChassis = [&](const std::string& id) -> const ItemRecord* {
    const FamilyTable& chassisTable = data.Table(kChassis);
    int slot = FindItem(kChassis, data, id, hint);
    if (slot <= 0 && !id.empty() && id != "0") {
      // The any-case map is built on the first miss only, walking from the last slot down so that
      // the lowest slot wins. For example, "Body1" at slot 2 and "BODY1" at slot 5 leave "body1"
      // mapped to 2. IDs that are empty, "0" or excluded are not added.
      if (chassisAnyCase.empty()) {
        for (int at = chassisTable.SlotCount(); at >= 1; --at) {
          const ItemRecord& c = chassisTable.Items[static_cast<std::size_t>(at)];
          if (!c.ID.empty() && c.ID != "0" && !c.IsExcluded()) chassisAnyCase[ToLowerAscii(c.ID)] = at;
        }
      }
      const auto it = chassisAnyCase.find(ToLowerAscii(id));
      slot = it == chassisAnyCase.end() ? 0 : it->second;
    }
    return slot > 0 ? &chassisTable.Items[static_cast<std::size_t>(slot)] : nullptr;
  };
  DtbFieldReader f(s.Values);
  std::string id, before, after;
  while (NextRecordId(f, id)) {
    ItemRecord r = ReadLayoutRecord(s, f, layout, id, before, after);
    // An unusable record's triples are still consumed, three values at a time, up to the empty
    // chassis that closes them, so they are not read as records.
    if (!RecordIsUsable(f, id)) {
      // Its chassis triples still belong to it.
      while (!f.Finished() && !f.Text().empty()) {
        f.Text();
        f.Text();
      }
      continue;
    }
    // Chassis triples up to an empty chassis value (or the section end).
    DtbValueReader& values = f.Values();
    for (;;) {
      std::string chassis = f.Text();
      // Each value's line-start state is taken right after reading it, to judge later whether the
      // values form a record line.
      const bool chassisOpensLine = values.AtLineStart();
      if (chassis.empty()) {
        if (f.Finished()) {
          LogLine("{\\cf12 Propulsion " + LogValue(id) +
                  ": its chassis graphics have no closing \"\" before the end of the section}");
        }
        break;
      }
      std::string left = f.Text();
      const bool leftOpensLine = values.AtLineStart();
      std::string right = f.Text();
      const bool rightOpensLine = values.AtLineStart();
      // A triple cut off by the section end is dropped along with the rest of the list.
      if (f.Finished()) {
        LogLine("{\\cf12 Propulsion " + LogValue(id) + ": chassis graphics for " + LogValue(chassis) +
                " cut short by the end of the section; dropped}");
        break;
      }
      const ItemRecord* body = findChassis(chassis);
      if (body == nullptr) {
        // A line with more than a triple on it is the next record: the ""
        // that closes this list is missing.  The record is read as such.
        if (chassisOpensLine && !leftOpensLine && !rightOpensLine && values.MoreOnLine()) {
          LogLine("{\\cf12 Propulsion " + LogValue(id) + ": its chassis graphics have no closing \"\"; " + LogValue(chassis) +
                  " is read as the next propulsion}");
          values.PushBack(std::move(right), false);
          values.PushBack(std::move(left), false);
          values.PushBack(std::move(chassis), true);
          break;
        }
        // Otherwise a triple whose chassis cannot be found is dropped without a message.
        continue;
      }
      // Model names get the segment extension, the same change that ItemLosses warns about when
      // writing.
      left = WithSegmentExtension(left);
      right = WithSegmentExtension(right);
      // The triple stores the chassis table's own ID, not the spelling found in the file.
      const int at = AddGfxTriple(r, body->ID);
      r.SetStri(at + 1, left);
      r.SetStri(at + 2, right);
    }
    placer.Place(std::move(r), before, after);
  }
  placer.Finish();
  LogLine("]");
}

void ReadUnitsSection(DtbSection& s) {
  DataSet& data = s.Target.Data;
  if (s.IsNew()) EmptyFamily(data, kTemplates, false);
  const RecordLayout& layout = LayoutOf("Units");
  FamilyPlacer placer(data, kTemplates, s.Mode, s.Lines);
  // Defaults start at each component's NullId, matching WriteTemplates.
  std::array<std::string, kTemplateComponents.size()> defaults;
  for (std::size_t k = 0; k < defaults.size(); ++k) defaults[k] = kTemplateComponents[k].NullId;
  DtbFieldReader f(s.Values);
  std::string id, before, after;
  while (NextRecordId(f, id)) {
    const std::size_t eq = id.find('=');
    // An ID holding '=' whose trimmed key matches a component key, ignoring case, sets that
    // default to the trimmed value and is not a record. For example, "Body = X" makes X the body
    // default, and "Body=" makes it empty. Any other '=' ID is read as a record.
    if (eq != std::string::npos) {
      const std::string key = Trim(std::string_view(id).substr(0, eq));
      bool isKey = false;
      for (std::size_t k = 0; k < defaults.size(); ++k) {
        if (EqualsNoCase(key, kTemplateComponents[k].Key)) {
          defaults[k] = Trim(std::string_view(id).substr(eq + 1));
          isKey = true;
        }
      }
      if (isKey) continue;
    }
    ItemRecord r = ReadLayoutRecord(s, f, layout, id, before, after);
    if (!RecordIsUsable(f, id)) continue;
    for (std::size_t k = 0; k < defaults.size(); ++k) {
      const int stri = kTemplateComponents[k].Stri;
      // Only empty components take the current default; components the record names keep their own
      // value.
      if (r.Stri(stri).empty()) r.SetStri(stri, defaults[k]);
    }
    placer.Place(std::move(r), before, after);
  }
}

int TurretKindFamily(std::string_view value, bool withStructures) {
  struct Kind {
    std::string_view tag;
    std::string_view digit;
    int family;
  };
  // Each kind is accepted as a tag or as a digit, and the digit is not the family code. For
  // example, "{Wp}" and "6" both give family 1.
  static constexpr std::array<Kind, 10> kKinds{{{"{NA}", "0", 0},
                                                {"{Wp}", "6", 1},
                                                {"{Sr}", "1", 2},
                                                {"{EC}", "2", 3},
                                                {"{Rp}", "4", 4},
                                                {"{Tk}", "3", 5},
                                                {"{Cr}", "5", 6},
                                                {"{Sx}", "7", 7},
                                                {"{By}", "8", 8},
                                                {"{Pr}", "9", 9}}};
  for (const Kind& k : kKinds) {
    // The table is ordered by family, so breaking at family 7 hides "{Sx}", "{By}" and "{Pr}" when
    // structures are not allowed. For example, "{Sx}" then gives 0.
    if (k.family >= 7 && !withStructures) break;
    if (value == k.tag || value == k.digit) return k.family;
  }
  return 0;
}

int StructureTurretFamily(std::string_view tag) {
  static constexpr std::array<std::array<std::string_view, 2>, 6> kTags{{{"{Wp}", "{Wepn}"},
                                                                         {"{Sr}", "{Snsr}"},
                                                                         {"{EC}", "{ECMs}"},
                                                                         {"{Rp}", "{Repr}"},
                                                                         {"{Tk}", "{Trck}"},
                                                                         {"{Cr}", "{Cmdr}"}}};
  for (std::size_t i = 0; i < kTags.size(); ++i) {
    // The result is the row position plus one. For example, "{Snsr}" gives 2, and an unknown tag
    // gives 0.
    if (tag == kTags[i][0] || tag == kTags[i][1]) return static_cast<int>(i) + 1;
  }
  return 0;
}

}  // namespace qlmw
