// Chassis, propulsions and unit templates.

#include <array>
#include <string>

#include "base/Log.h"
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

constexpr int kChassis = static_cast<int>(Family::Chassis);
constexpr int kPropulsions = static_cast<int>(Family::Propulsions);
constexpr int kTemplates = static_cast<int>(Family::Templates);

}  // namespace

void ReadBodysSection(DtbSection& s) {
  DataSet& data = s.Target.Data;
  if (s.IsNew()) EmptyFamily(data, kChassis, true);
  ReadFamilyRecords(s, LayoutOf("Bodys"));
  LogFamilyCount(data, kChassis, "chassis available");
}

void ReadPropsSection(DtbSection& s) {
  DataSet& data = s.Target.Data;
  if (s.IsNew()) EmptyFamily(data, kPropulsions, false);
  const RecordLayout& layout = LayoutOf("Props");
  int hint = 0;  // chassis look-ups tend to follow the chassis list
  DtbFieldReader f(s.Values);
  std::string id, before, after;
  while (NextRecordId(f, id)) {
    ItemRecord r = ReadLayoutRecord(s, f, layout, id, before, after);
    if (!RecordIsUsable(f, id)) {
      // Its chassis triples still belong to it.
      while (!f.Finished() && !f.Text().empty()) {
        f.Text();
        f.Text();
      }
      continue;
    }
    // Chassis triples up to an empty chassis value (or the section end).
    for (;;) {
      const std::string chassis = f.Text();
      if (chassis.empty()) break;
      const std::string left = WithSegmentExtension(f.Text());
      const std::string right = WithSegmentExtension(f.Text());
      if (f.Finished()) break;  // a triple cut short by the section end
      if (FindItem(kChassis, data, chassis, hint) <= 0) continue;
      const int at = AddGfxTriple(r, chassis);
      r.SetStri(at + 1, left);
      r.SetStri(at + 2, right);
    }
    PlaceRecord(data, kPropulsions, std::move(r), s.Mode, before, after);
  }
  LogLine("]");
}

void ReadUnitsSection(DtbSection& s) {
  DataSet& data = s.Target.Data;
  if (s.IsNew()) EmptyFamily(data, kTemplates, false);
  const RecordLayout& layout = LayoutOf("Units");
  std::array<std::string, kTemplateComponents.size()> defaults;
  for (std::size_t k = 0; k < defaults.size(); ++k) defaults[k] = kTemplateComponents[k].NullId;
  DtbFieldReader f(s.Values);
  std::string id, before, after;
  while (NextRecordId(f, id)) {
    const std::size_t eq = id.find('=');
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
      if (r.Stri(stri).empty()) r.SetStri(stri, defaults[k]);
    }
    PlaceRecord(data, kTemplates, std::move(r), s.Mode, before, after);
  }
}

int TurretKindFamily(std::string_view value, bool withStructures) {
  struct Kind {
    std::string_view tag;
    std::string_view digit;
    int family;
  };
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
    if (tag == kTags[i][0] || tag == kTags[i][1]) return static_cast<int>(i) + 1;
  }
  return 0;
}

}  // namespace qlmw
