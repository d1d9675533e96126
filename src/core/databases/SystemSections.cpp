// Weapons, commanders, sensors, ECMs, repair and construction turrets.

#include <string>

#include "base/Log.h"
#include "databases/FamilySection.h"
#include "databases/ItemPlacement.h"
#include "databases/RecordFields.h"
#include "databases/SectionReaders.h"
#include "model/Family.h"
#include "model/ItemOps.h"

namespace qlmw {
namespace {

constexpr int kWeapons = static_cast<int>(Family::Weapons);
constexpr int kSensors = static_cast<int>(Family::Sensors);
constexpr int kEcms = static_cast<int>(Family::ECMs);
constexpr int kRepairs = static_cast<int>(Family::Repairs);
constexpr int kTrucks = static_cast<int>(Family::Trucks);
constexpr int kCommanders = static_cast<int>(Family::Commanders);

}  // namespace

void ReadWepsSection(DtbSection& s) {
  DataSet& data = s.Target.Data;
  if (s.IsNew()) EmptyFamily(data, kWeapons, true);
  ReadFamilyRecords(s, kWeapons, kWeapons, [&](DtbFieldReader& f, ItemRecord& r) {
    RecordFields v(f, r);
    r.Name = f.Text();
    r.Flags = (r.Flags & ~kFlagTechMask) | (static_cast<std::uint32_t>(f.Int()) & kFlagTechMask);
    v.Parms({2, 3, 6, 4, 5, 7});
    v.Models({2, 1, 3, 4, 5, 6, 7});
    v.Stris({10});
    v.Parms({10, 11, 12, 13, 17, 16, 18, 20, 21, 23, 24, 25});
    v.Parms({27, 28, 29});
    v.Parms({32, 26, 30, 31});
    v.Flag(0x800);
    if (f.Int() & 1) {
      r.Flags |= 0x400;
    } else {
      r.Flags &= ~0x400u;
    }
    v.Parms({1, 33, 22});
    v.Flag(0x1000);
    v.Parms({14, 15});
    v.Flags({0x200, 0x100});
    v.Parms({8, 9});
    v.Flag(0x8000);
    v.Parms({34});
    v.Flags({0x2000, 0x4000});
    v.Parms({19});
    v.Flag(kFlagDesignable);
    v.Stris({8, 9});
    if (r.Parm(23) != 0) r.Flags |= 0x40000;
    if (r.Parm(27) != 0) r.Flags |= 0x80000;
  });
  LogFamilyCount(s.Target.Data, kWeapons, "weapons available");
}

void ReadBrainsSection(DtbSection& s) {
  DataSet& data = s.Target.Data;
  if (s.IsNew()) EmptyFamily(data, kCommanders, false);
  ReadFamilyRecords(s, kCommanders, kCommanders, [&](DtbFieldReader& f, ItemRecord& r) {
    RecordFields v(f, r);
    r.Name = f.Text();
    r.Flags |= static_cast<std::uint32_t>(f.Int()) & kFlagTechMask;
    v.Parms({1, 2, 3});
    v.Stris({1});
    r.Flags |= 0x100;
  });
  LogFamilyCount(s.Target.Data, kCommanders, "commanders available");
}

void ReadSensorsSection(DtbSection& s) {
  DataSet& data = s.Target.Data;
  const bool withEcms = s.Version == 210;
  if (s.IsNew()) EmptyFamily(data, kSensors, true);
  SlotIndex ecms;
  DtbFieldReader f(s.Values);
  std::string id, before, after;
  while (NextRecordId(f, id)) {
    const std::string name = f.Text();
    const int family = (withEcms && f.Bool()) ? kEcms : kSensors;
    ItemRecord r = NewRecord(family);
    r.ID = id;
    r.Name = name;
    RecordFields v(f, r);
    v.Flags({kFlagTechOne, kFlagTechTwo, kFlagTechThree});
    v.Parms({1, 2, 3, 6, 4, 5, 7, 8, 9});
    v.Models({2, 1});
    v.Flag(kFlagDesignable);
    ReadNeighbours(s, f, before, after, family, id);
    if (!RecordIsUsable(f, id)) continue;
    // ECM records keep the ECM list's own rule: replace or append.
    if (family == kEcms) {
      ReplaceOrAppend(data, kEcms, std::move(r), ecms);
    } else {
      PlaceRecord(data, kSensors, std::move(r), s.Mode, before, after);
    }
  }
  LogFamilyCount(s.Target.Data, kSensors, "sensors available");
}

void ReadEcmsSection(DtbSection& s) {
  DataSet& data = s.Target.Data;
  SlotIndex ecms;
  DtbFieldReader f(s.Values);
  std::string id;
  while (NextRecordId(f, id)) {
    ItemRecord r = NewRecord(kEcms);
    r.ID = id;
    RecordFields v(f, r);
    r.Name = f.Text();
    v.Flags({kFlagTechOne, kFlagTechTwo, kFlagTechThree});
    v.Parms({1, 2, 3, 6, 4, 5, 7, 9});
    v.Models({2, 1});
    v.Flag(kFlagDesignable);
    if (!RecordIsUsable(f, id)) continue;
    ReplaceOrAppend(data, kEcms, std::move(r), ecms);
  }
  LogFamilyCount(s.Target.Data, kEcms, "ECM types available");
}

void ReadRepairSection(DtbSection& s) {
  DataSet& data = s.Target.Data;
  const bool withTrucks = s.Version == 210;
  if (s.IsNew()) {
    EmptyFamily(data, kRepairs, true);
    if (withTrucks) EmptyFamily(data, kTrucks, true);
  }
  DtbFieldReader f(s.Values);
  std::string id, before, after;
  while (NextRecordId(f, id)) {
    ReadNeighbours(s, f, before, after);
    const std::string name = f.Text();
    const int family = (withTrucks && !f.Bool()) ? kTrucks : kRepairs;
    ItemRecord r = NewRecord(family);
    r.ID = id;
    r.Name = name;
    RecordFields v(f, r);
    v.Flags({kFlagTechOne, kFlagTechTwo, kFlagTechThree});
    v.Parms({1, 2, 3, 6, 4, 5, 7, 8});
    v.Models({2, 1});
    v.Parms({9});
    v.Flag(kFlagDesignable);
    if (!RecordIsUsable(f, id)) continue;
    PlaceRecord(data, family, std::move(r), s.Mode, before, after);
  }
  LogFamilyCount(s.Target.Data, kRepairs, "repair items available");
}

void ReadTrucksSection(DtbSection& s) {
  DataSet& data = s.Target.Data;
  if (s.IsNew()) EmptyFamily(data, kTrucks, true);
  ReadFamilyRecords(s, kTrucks, 0, [&](DtbFieldReader& f, ItemRecord& r) {
    RecordFields v(f, r);
    r.Name = f.Text();
    v.Flags({kFlagTechOne, kFlagTechTwo, kFlagTechThree});
    v.Parms({2, 3, 6, 4, 5, 7, 8});
    v.Models({2, 1});
    v.Flag(kFlagDesignable);
  });
  LogLine("]");
}

}  // namespace qlmw
