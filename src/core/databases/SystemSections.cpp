// Weapons, commanders, sensors, ECMs, repair and construction turrets.

#include <string>

#include "base/Log.h"
#include "databases/FamilySection.h"
#include "databases/ItemPlacement.h"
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
  ReadFamilyRecords(s, LayoutOf("Weps"), [](DtbFieldReader&, ItemRecord& r) {
    // Flag bits follow from parms already read. Example: Parm(23)=5 and Parm(27)=0 add only
    // 0x40000. Bits are only added here, never cleared.
    if (r.Parm(23) != 0) r.Flags |= 0x40000;
    if (r.Parm(27) != 0) r.Flags |= 0x80000;
  });
  LogFamilyCount(s.Target.Data, kWeapons, "weapons available");
}

void ReadBrainsSection(DtbSection& s) {
  DataSet& data = s.Target.Data;
  if (s.IsNew()) EmptyFamily(data, kCommanders, false);
  // Every commander record gets bit 0x100 added, whatever its fields hold.
  ReadFamilyRecords(s, LayoutOf("Brains"), [](DtbFieldReader&, ItemRecord& r) { r.Flags |= 0x100; });
  LogFamilyCount(s.Target.Data, kCommanders, "commanders available");
}

void ReadSensorsSection(DtbSection& s) {
  DataSet& data = s.Target.Data;
  // Only version 210 sections carry the per-record ECM switch; in any other version every record
  // is a sensor.
  const bool withEcms = s.Version == 210;
  if (s.IsNew()) EmptyFamily(data, kSensors, true);
  const RecordLayout& layout = LayoutOf("Sensors");
  // A New section leaves the ECM list as it is, so its ECM records replace
  // or append (an Edit placement without neighbours); in Edit sections they
  // are placed by their neighbours like every other record.
  FamilyPlacer sensors(data, kSensors, s.Mode, s.Lines);
  FamilyPlacer ecms(data, kEcms, s.IsNew() ? SectionMode::Edit : s.Mode);
  DtbFieldReader f(s.Values);
  std::string id, before, after;
  while (NextRecordId(f, id)) {
    ItemRecord r = ReadLayoutRecord(s, f, layout, id, before, after,
                                    [&](DtbFieldReader& v) { return (withEcms && v.Bool()) ? kEcms : kSensors; });
    // An unusable record is skipped and reading goes on with the next ID.
    if (!RecordIsUsable(f, id)) continue;
    (r.Family == kEcms ? ecms : sensors).Place(std::move(r), before, after);
  }
  sensors.Finish();
  ecms.Finish();
  // The logged count covers sensors only, not the ECMs read here.
  LogFamilyCount(s.Target.Data, kSensors, "sensors available");
}

void ReadEcmsSection(DtbSection& s) {
  DataSet& data = s.Target.Data;
  const RecordLayout& layout = LayoutOf("ECMs");
  // The ECM list is never emptied: a record replaces the item with its ID,
  // any other is appended.
  FamilyPlacer ecms(data, kEcms, SectionMode::Edit);
  DtbFieldReader f(s.Values);
  std::string id, before, after;
  while (NextRecordId(f, id)) {
    ItemRecord r = ReadLayoutRecord(s, f, layout, id, before, after);
    if (!RecordIsUsable(f, id)) continue;
    // Neighbours are read but ignored: ECM records never go by position.
    ecms.Place(std::move(r), "", "");
  }
  ecms.Finish();
  LogFamilyCount(s.Target.Data, kEcms, "ECM types available");
}

void ReadRepairSection(DtbSection& s) {
  DataSet& data = s.Target.Data;
  // Version 210 repair sections also hold trucks: a record whose switch reads false becomes a
  // truck.
  const bool withTrucks = s.Version == 210;
  if (s.IsNew()) {
    EmptyFamily(data, kRepairs, true);
    // Trucks are emptied only when this section can refill them.
    if (withTrucks) EmptyFamily(data, kTrucks, true);
  }
  const RecordLayout& layout = LayoutOf("Repair");
  FamilyPlacer repairs(data, kRepairs, s.Mode, s.Lines);
  // Unlike the repairs placer, the trucks placer gets no section lines.
  FamilyPlacer trucks(data, kTrucks, s.Mode);
  DtbFieldReader f(s.Values);
  std::string id, before, after;
  while (NextRecordId(f, id)) {
    ItemRecord r = ReadLayoutRecord(s, f, layout, id, before, after,
                                    [&](DtbFieldReader& v) { return (withTrucks && !v.Bool()) ? kTrucks : kRepairs; });
    if (!RecordIsUsable(f, id)) continue;
    (r.Family == kTrucks ? trucks : repairs).Place(std::move(r), before, after);
  }
  repairs.Finish();
  trucks.Finish();
  LogFamilyCount(s.Target.Data, kRepairs, "repair items available");
}

void ReadTrucksSection(DtbSection& s) {
  DataSet& data = s.Target.Data;
  if (s.IsNew()) EmptyFamily(data, kTrucks, true);
  ReadFamilyRecords(s, LayoutOf("Trucks"));
  // Logs a closing bracket instead of a count.
  LogLine("]");
}

}  // namespace qlmw
