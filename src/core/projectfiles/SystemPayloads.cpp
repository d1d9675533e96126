// Project file (.wew) payloads of the system families: commanders, sensors, ECMs, repair and
// construction systems, and the default design systems.

#include "model/ItemOps.h"
#include "model/SystemFields.h"
#include "model/WeaponFields.h"
#include "projectfiles/ItemPayloads.h"
#include "projectfiles/StatusBits.h"

namespace qlmw {
namespace {

namespace sp = system_parm;
namespace ss = system_stri;
namespace cp = commander_parm;
namespace cs = commander_stri;

constexpr std::uint8_t kCommanderAuto = 0x80;   // "Let QL determine factory settings"
constexpr std::uint8_t kTurretBit = 0x20;       // ECM and repair turret
constexpr std::uint8_t kOtherFamilyBit = 0x80;  // sensor section holds an ECM, repair a truck

// The five int16 values cost, build points, durability, hit points, system points.
constexpr int kCommonValues[] = {sp::kCost, sp::kBuildPoints, sp::kDurability, sp::kHitPoints, sp::kSystemPoints};

// Cost, build points, durability, hit points and system points go out as int16 in kCommonValues
// order, then weight as int32. ReadCommonSystem reads the same order, so the two must change
// together. A value outside the int16 range makes the write fail with an overflow.
void WriteCommonSystem(WewWriter& w, const ItemRecord& p) {
  for (int i : kCommonValues) w.I16(p.Parm(i));
  w.I32(p.Parm(sp::kWeight));
}

void ReadCommonSystem(WewReader& r, ItemRecord& p) {
  for (int i : kCommonValues) p.SetParm(i, r.I16());
  p.SetParm(sp::kWeight, r.I32());
}

// ECM and repair systems open alike: names, a status byte holding the
// turret bit, then the common values.
void WriteTurretSystemHead(WewWriter& w, const ItemRecord& p) {
  w.Plain(p.ID);
  w.Coded(p.Name);
  std::uint8_t status = EncodeStatus(p, status::kEcmRepair);
  // Only zero versus nonzero survives. Any nonzero kind sets the turret bit, and
  // ReadTurretSystemHead gives it back as 1, so a kind of 2 saves and reloads as 1.
  if (p.Parm(sp::kKind) != 0) status |= kTurretBit;
  w.U8(status);
  WriteCommonSystem(w, p);
}

// Returns the status byte for the bits the caller still needs.
std::uint8_t ReadTurretSystemHead(WewReader& r, ItemRecord& p) {
  p.ID = r.Plain();
  p.Name = r.Coded();
  std::uint8_t status = r.U8();
  DecodeStatus(status, p, status::kEcmRepair);
  p.SetParm(sp::kKind, (status & kTurretBit) ? 1 : 0);
  ReadCommonSystem(r, p);
  // The whole status byte is returned so that ReadRepairPayload can test kOtherFamilyBit once the
  // head is read.
  return status;
}

}  // namespace

// Cost, build points and weight follow the weapon name only when the auto bit is clear.
// ReadCommanderPayload stops at the same test, so a commander with the bit set keeps no factory
// values in the file.
void WriteCommanderPayload(WewWriter& w, const ItemRecord& p) {
  w.Plain(p.ID);
  w.Coded(p.Name);
  std::uint8_t status = EncodeStatus(p, status::kCommander);
  w.U8(status);
  w.Coded(p.Stri(cs::kWeapon));
  if (!(status & kCommanderAuto)) {
    w.I16(p.Parm(cp::kCost));
    w.I16(p.Parm(cp::kBuildPoints));
    w.I32(p.Parm(cp::kWeight));
  }
}

ItemRecord ReadCommanderPayload(WewReader& r, int v, const SectionEnv& env) {
  ItemRecord p = NewRecord(6);
  p.ID = r.Plain();
  // Text follows the reader's name coding. With coding 5 it reads the coded string
  // WriteCommanderPayload writes; otherwise it reads a plain one.
  p.Name = r.Text();
  std::uint8_t status = r.U8();
  DecodeStatus(status, p, status::kCommander);
  p.SetStri(cs::kWeapon, r.Text());
  // With the auto bit set nothing more is stored, and the factory values stay as NewRecord gave
  // them.
  if (status & kCommanderAuto) return p;
  // From section version 264 the three values are absolute and come in the writer's order.
  if (v >= 264) {
    p.SetParm(cp::kCost, r.I16());
    p.SetParm(cp::kBuildPoints, r.I16());
    p.SetParm(cp::kWeight, r.I32());
    return p;
  }
  // Older files stored the factory values relative to the commander's weapon.
  ItemRecord weapon;
  // Without a project the weapon stays default-constructed. Each stored value is an offset added
  // to the weapon's own: a weapon cost of 120 and a stored -20 give 100.
  if (env.project) weapon = GetItem(1, *env.project, p.Stri(cs::kWeapon));
  // Version 261 has only cost, 262 adds build points and 263 adds weight. Below 261 none of them
  // is read.
  if (v >= 261) p.SetParm(cp::kCost, weapon.Parm(weapon_parm::kCost) + r.I16());
  if (v >= 262) p.SetParm(cp::kBuildPoints, weapon.Parm(weapon_parm::kBuildPoints) + r.I16());
  if (v >= 263) p.SetParm(cp::kWeight, weapon.Parm(weapon_parm::kWeight) + r.I32());
  return p;
}

void WriteSensorPayload(WewWriter& w, const ItemRecord& p) {
  w.Plain(p.ID);
  w.Coded(p.Name);
  // Kind takes a whole byte, so a kind above 255 fails the write with an overflow.
  w.U8(p.Parm(sp::kKind));
  w.U8(EncodeStatus(p, status::kSensor));
  WriteCommonSystem(w, p);
  w.I32(p.Parm(sp::kSensorRange));
  w.I16(p.Parm(sp::kSensorPower));
  w.Coded(p.Stri(ss::kMountModel));
  w.Coded(p.Stri(ss::kModel));
}

ItemRecord ReadSensorPayload(WewReader& r, int v, const SectionEnv&) {
  ItemRecord p = NewRecord(2);
  p.ID = r.Plain();
  p.Name = r.Coded();
  // Before version 261, kind and status share one byte: the kind is the top three bits and the
  // status the low five. So 0x65 gives kind 3 and status 0x05, and these files carry no
  // other-family bit.
  if (v < 261) {
    std::uint8_t b = r.U8();
    p.SetParm(sp::kKind, b >> 5);
    DecodeStatus(b & 0x1F, p, status::kSensor);
  } else {
    p.SetParm(sp::kKind, r.U8());
    std::uint8_t status = r.U8();
    DecodeStatus(status, p, status::kSensor);
    // A sensor section holding an ECM moves the record to family 3.
    if (status & kOtherFamilyBit) p.Family = 3;
  }
  ReadCommonSystem(r, p);
  p.SetParm(sp::kSensorRange, r.I32());
  p.SetParm(sp::kSensorPower, r.I16());
  p.SetStri(ss::kMountModel, r.Coded());
  p.SetStri(ss::kModel, r.Coded());
  return p;
}

void WriteEcmPayload(WewWriter& w, const ItemRecord& p) {
  // ECM and repair payloads share this head and differ only in what follows it.
  WriteTurretSystemHead(w, p);
  w.I16(p.Parm(sp::kEcmPower));
  w.Coded(p.Stri(ss::kMountModel));
  w.Coded(p.Stri(ss::kModel));
}

ItemRecord ReadEcmPayload(WewReader& r, int, const SectionEnv&) {
  ItemRecord p = NewRecord(3);
  ReadTurretSystemHead(r, p);
  p.SetParm(sp::kEcmPower, r.I16());
  p.SetStri(ss::kMountModel, r.Coded());
  p.SetStri(ss::kModel, r.Coded());
  return p;
}

void WriteRepairPayload(WewWriter& w, const ItemRecord& p) {
  WriteTurretSystemHead(w, p);
  w.I16(p.Parm(sp::kRepairPoints));
  w.Coded(p.Stri(ss::kMountModel));
  w.Coded(p.Stri(ss::kModel));
  w.I16(p.Parm(sp::kRepairTime));
}

ItemRecord ReadRepairPayload(WewReader& r, int, const SectionEnv&) {
  ItemRecord p = NewRecord(4);
  // The other-family bit in the repair status byte turns the record into family 5.
  if (ReadTurretSystemHead(r, p) & kOtherFamilyBit) p.Family = 5;
  p.SetParm(sp::kRepairPoints, r.I16());
  p.SetStri(ss::kMountModel, r.Coded());
  p.SetStri(ss::kModel, r.Coded());
  p.SetParm(sp::kRepairTime, r.I16());
  return p;
}

void WriteTruckPayload(WewWriter& w, const ItemRecord& p) {
  w.Plain(p.ID);
  w.Coded(p.Name);
  w.U8(EncodeStatus(p, status::kTruck));
  WriteCommonSystem(w, p);
  w.I16(p.Parm(sp::kBuildRate));
  w.Coded(p.Stri(ss::kMountModel));
  w.Coded(p.Stri(ss::kModel));
}

ItemRecord ReadTruckPayload(WewReader& r, int, const SectionEnv&) {
  ItemRecord p = NewRecord(5);
  p.ID = r.Plain();
  p.Name = r.Coded();
  DecodeStatus(r.U8(), p, status::kTruck);
  ReadCommonSystem(r, p);
  p.SetParm(sp::kBuildRate, r.I16());
  p.SetStri(ss::kMountModel, r.Coded());
  p.SetStri(ss::kModel, r.Coded());
  return p;
}

void WriteDefaultSystemsPayload(WewWriter& w, const DataSet& data) {
  // Every entry is written in order, while ReadDefaultSystemsPayload reads back exactly three
  // coded strings.
  for (const std::string& id : data.DefaultSystems) w.Coded(id);
}

void ReadDefaultSystemsPayload(WewReader& r, int, DataSet& data) {
  std::array<std::string, 3> ids;
  // No current value is passed to Coded, so an empty entry comes back as an empty string.
  for (std::string& id : ids) id = r.Coded();
  data.DefaultSystems = ids;
}

}  // namespace qlmw
