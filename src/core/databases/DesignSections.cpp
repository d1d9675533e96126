// Chassis, propulsions and unit templates.

#include <array>
#include <string>

#include "base/Log.h"
#include "base/StringUtil.h"
#include "databases/FamilySection.h"
#include "databases/ItemPlacement.h"
#include "databases/ModelNames.h"
#include "databases/RecordFields.h"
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
  ReadFamilyRecords(s, kChassis, kChassis, [&](DtbFieldReader& f, ItemRecord& r) {
    RecordFields v(f, r);
    r.Name = f.Text();
    v.Flags({kFlagTechOne, kFlagTechTwo, kFlagTechThree});
    v.Parms({1, 2, 3, 4, 5, 8, 6, 9, 10, 7});
    v.Models({1, 2});
    v.Flag(kFlagDesignable);
  });
  LogFamilyCount(data, kChassis, "chassis available");
}

void ReadPropsSection(DtbSection& s) {
  DataSet& data = s.Target.Data;
  if (s.IsNew()) EmptyFamily(data, kPropulsions, false);
  int hint = 0;  // chassis look-ups tend to follow the chassis list
  DtbFieldReader f(s.Values);
  std::string id, before, after;
  while (NextRecordId(f, id)) {
    ItemRecord r = NewRecord(kPropulsions);
    r.ID = id;
    ReadNeighbours(s, f, before, after);
    RecordFields v(f, r);
    r.Name = f.Text();
    v.Flags({kFlagTechOne, kFlagTechTwo, kFlagTechThree});
    v.Parms({1, 2, 3, 4, 5, 8, 6, 7});
    v.Models({1});
    v.Flag(kFlagDesignable);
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
  // Component defaults, in the order of the keys below.
  static constexpr std::array<std::string_view, 5> kKeys{"body", "prop", "sensor", "ecm", "repair"};
  std::array<std::string, 5> defaults{"ZNULLBODY", "ZNULLPROP", "ZNULLSENSOR", "ZNULLECM", "ZNULLREPAIR"};
  DtbFieldReader f(s.Values);
  std::string id, before, after;
  while (NextRecordId(f, id)) {
    const std::size_t eq = id.find('=');
    if (eq != std::string::npos) {
      const std::string key = Trim(std::string_view(id).substr(0, eq));
      bool isKey = false;
      for (std::size_t k = 0; k < kKeys.size(); ++k) {
        if (EqualsNoCase(key, kKeys[k])) {
          defaults[k] = Trim(std::string_view(id).substr(eq + 1));
          isKey = true;
        }
      }
      if (isKey) continue;
    }
    ItemRecord r = NewRecord(kTemplates);
    r.ID = id;
    ReadNeighbours(s, f, before, after);
    auto component = [&](int stri, std::size_t which) {
      std::string v = f.Text();
      r.SetStri(stri, v.empty() ? defaults[which] : std::move(v));
    };
    RecordFields v(f, r);
    r.Name = f.Text();
    v.Parms({1, 2});
    component(1, 0);
    component(2, 1);
    component(4, 2);
    component(6, 3);
    if (s.Version < 201) f.Text();
    component(5, 4);
    r.SetParm(3, TurretKindFamily(f.Text(), false));
    v.Stris({3});
    if (!RecordIsUsable(f, id)) continue;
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
