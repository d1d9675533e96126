/*
 * Builds an in-memory project that the validator reports clean, using per-family builders that
 * each fill the fields the checks read. A test then alters one item and analyses the result. Rec
 * seeds a record of a family, the family builders add costs, strings and flags on top, and Put
 * appends each record to its family's table. CleanData assembles all of these plus the default
 * systems, and CleanProject wraps that data. ItemOf and SlotOf find items by ID over slots 1 to
 * SlotCount, Customise lists an item, Analyse runs the validator with a fixed staging folder, and
 * Summary flattens messages for failure output.
 */
#pragma once
// A small project on which the analysis finds nothing to report, and helpers
// to break it one fault at a time.

#include <stdexcept>
#include <string>
#include <vector>

#include "compile/validation/ValidationResult.h"
#include "compile/validation/Validator.h"
#include "model/BodyFields.h"
#include "model/DataSet.h"
#include "model/Family.h"
#include "model/FunctionTypes.h"
#include "model/ItemOps.h"
#include "model/PropulsionGfx.h"
#include "model/Project.h"
#include "model/ResearchFields.h"
#include "model/ResearchLinks.h"
#include "model/StructureFields.h"
#include "model/SystemFields.h"
#include "model/WeaponFields.h"

namespace qlmw::test {

// An empty name falls back to the ID, so Rec(Family::Weapons, "Gun") yields a record named "Gun";
// NewRecord takes the family as its integer value.
inline ItemRecord Rec(Family f, std::string id, std::string name = {}) {
  ItemRecord r = NewRecord(static_cast<int>(f));
  r.ID = std::move(id);
  r.Name = name.empty() ? r.ID : std::move(name);
  return r;
}

// Appends an item; returns its slot.
inline int Put(DataSet& d, ItemRecord r) {
  // SlotCount is read after the push, so the count already includes the new record; ItemOf and
  // SlotOf index Items by these same slot numbers.
  FamilyTable& t = d.Table(static_cast<int>(r.Family));
  t.Items.push_back(std::move(r));
  return t.SlotCount();
}

// Every weapon made here carries kFlagDesignable, a cost and build points of 50 and the model
// "GunModel"; vtolRuns defaults to 0, and CleanData gives "Bomb" 2.
inline ItemRecord Weapon(std::string id, int vtolRuns = 0) {
  ItemRecord w = Rec(Family::Weapons, std::move(id));
  w.Flags = kFlagDesignable;
  w.SetParm(weapon_parm::kCost, 50);
  w.SetParm(weapon_parm::kBuildPoints, 50);
  w.SetParm(weapon_parm::kVtolRuns, vtolRuns);
  w.SetStri(weapon_stri::kWeaponModel, "GunModel");
  return w;
}

// The range is written only for the Sensors family and is ignored for any other. A system is
// designable when kind is above 0 or it is a truck: "Eye" (kind 0) stays without the flag, while
// "Spotter" (kind 1) and both truck items get it.
inline ItemRecord System(Family f, std::string id, int kind, int range = 0) {
  ItemRecord s = Rec(f, std::move(id));
  s.SetParm(system_parm::kKind, kind);
  s.SetParm(system_parm::kCost, 10);
  s.SetParm(system_parm::kBuildPoints, 10);
  if (f == Family::Sensors) s.SetParm(system_parm::kSensorRange, range);
  if (kind > 0 || f == Family::Trucks) s.Flags = kFlagDesignable;
  return s;
}

// Each chassis ID gets one graphics triple through AddGfxTriple; an empty list, as in the tracks
// fault, leaves the propulsion with none.
inline ItemRecord Propulsion(std::string id, int type, std::vector<std::string> chassis) {
  ItemRecord p = Rec(Family::Propulsions, std::move(id));
  p.SetParm(propulsion_parm::kType, type);
  p.SetParm(propulsion_parm::kCost, 50);
  p.SetParm(propulsion_parm::kBuildPoints, 50);
  for (const auto& c : chassis) AddGfxTriple(p, c);
  return p;
}

// Chassis and propulsion default to "Body" and "Wheels", both defined in CleanData; the sensor is
// "Eye", repair and ECM are the null entries, and side is 5.
inline ItemRecord Template(std::string id, int unitType, int turretFamily, std::string turret,
                           std::string chassis = "Body", std::string prop = "Wheels") {
  ItemRecord u = Rec(Family::Templates, std::move(id));
  u.SetParm(template_parm::kUnitType, unitType);
  u.SetParm(template_parm::kSide, 5);
  u.SetParm(template_parm::kTurretFamily, turretFamily);
  u.SetStri(template_stri::kChassis, std::move(chassis));
  u.SetStri(template_stri::kPropulsion, std::move(prop));
  u.SetStri(template_stri::kTurret, std::move(turret));
  u.SetStri(template_stri::kSensor, "Eye");
  u.SetStri(template_stri::kRepair, "ZNULLREPAIR");
  u.SetStri(template_stri::kEcm, "ZNULLECM");
  return u;
}

// Defaults give a quantity limit of 5, cost and build points of 100, the null sensor and ECM, and
// base model "0"; an empty function string is stored as given.
inline ItemRecord Structure(std::string id, int type, std::string function = {}) {
  ItemRecord s = Rec(Family::Structures, std::move(id));
  s.SetParm(structure_parm::kType, type);
  s.SetParm(structure_parm::kLimit, 5);
  s.SetParm(structure_parm::kCost, 100);
  s.SetParm(structure_parm::kBuildPoints, 100);
  s.SetStri(structure_stri::kSensor, "ZNULLSENSOR");
  s.SetStri(structure_stri::kEcm, "ZNULLECM");
  s.SetStri(structure_stri::kFunction, std::move(function));
  s.SetStri(structure_stri::kBaseModel, "0");
  return s;
}

// The name that Rec copied from the ID is cleared again, so function items carry an empty Name
// before InitFunction sets them up by type.
inline ItemRecord Function(std::string id, int type) {
  ItemRecord f = Rec(Family::Functions, std::move(id));
  f.Name.clear();
  InitFunction(f, type);
  return f;
}

// Priority goes to the AI-order parameter and level to auto-research, with 100 points, the left
// icon "IconLeft" and message "0".
inline ItemRecord Topic(std::string id, int priority, int level = 0) {
  ItemRecord t = Rec(Family::Research, std::move(id));
  t.SetParm(research_parm::kAiOrder, priority);
  t.SetParm(research_parm::kAutoResearch, level);
  t.SetParm(research_parm::kPoints, 100);
  t.SetStri(research_stri::kIcon1, "IconLeft");
  t.SetStri(research_stri::kMessage, "0");
  return t;
}

// The clean standard: every check passes on it.
inline DataSet CleanData() {
  // Each family gets its ZNULL entry before its real items, and every string that a template,
  // structure or topic names refers to an item added here; CleanProjectRaisesNothing depends on
  // that.
  DataSet d;
  ItemRecord nullWeapon = Rec(Family::Weapons, "ZNULLWEAPON");
  Put(d, nullWeapon);
  Put(d, Weapon("Gun"));
  Put(d, Weapon("Bomb", 2));
  Put(d, System(Family::Sensors, "ZNULLSENSOR", 0));
  Put(d, System(Family::Sensors, "Eye", 0, 1024));
  Put(d, System(Family::Sensors, "Spotter", 1, 2048));
  Put(d, System(Family::ECMs, "ZNULLECM", 0));
  Put(d, System(Family::ECMs, "Jammer", 1));
  Put(d, System(Family::Repairs, "ZNULLREPAIR", 0));
  Put(d, System(Family::Repairs, "Mender", 1));
  Put(d, System(Family::Trucks, "ZNULLCONSTRUCT", 0));
  Put(d, System(Family::Trucks, "Builder", 0));
  ItemRecord brain = Rec(Family::Commanders, "Brain");
  brain.SetStri(commander_stri::kWeapon, "Gun");
  brain.SetParm(commander_parm::kCost, 20);
  brain.SetParm(commander_parm::kBuildPoints, 20);
  Put(d, brain);
  Put(d, Rec(Family::Chassis, "ZNULLBODY"));
  ItemRecord body = Rec(Family::Chassis, "Body");
  body.SetParm(chassis_parm::kCost, 100);
  body.SetParm(chassis_parm::kBuildPoints, 100);
  Put(d, body);
  Put(d, Rec(Family::Propulsions, "ZNULLPROP"));
  Put(d, Propulsion("Wheels", 1, {"Body"}));
  Put(d, Propulsion("Lift", 8, {"Body"}));
  ItemRecord nullDesign = Template("ZNULLDESIGN", 1, 0, "", "ZNULLBODY", "ZNULLPROP");
  nullDesign.SetStri(template_stri::kSensor, "ZNULLSENSOR");
  Put(d, nullDesign);
  Put(d, Template("Tank", 1, 1, "Gun"));
  Put(d, Template("Plane", 1, 1, "Bomb", "Body", "Lift"));
  Put(d, Template("Medic", 2, 4, "Mender"));
  // Cost and build points are both zeroed, yet the clean project still raises nothing, whereas
  // zeroing the Wall's cost raises kBadBuildTime.
  ItemRecord demolish = Structure("A0ADemolishStructure", 0);
  demolish.SetParm(structure_parm::kCost, 0);
  demolish.SetParm(structure_parm::kBuildPoints, 0);
  Put(d, demolish);
  Put(d, Structure("Factory", 14, "Production"));
  Put(d, Structure("Wall", 1));
  ItemRecord tower = Structure("Tower", 3);
  tower.SetParm(structure_parm::kTurretFamily, 1);
  tower.SetStri(structure_stri::kTurret, "Gun");
  Put(d, tower);
  Put(d, Function("Production", 4));
  Put(d, Function("PowerUp", 8));
  ItemRecord message = Rec(Family::Messages, "MsgGun");
  Put(d, message);
  // Basics is auto-enabled and yields Gun and the PowerUp upgrade; removing the PowerUp result
  // leaves the upgrade unused, which upgrade_not_yielded relies on.
  ItemRecord basics = Topic("Basics", 10);
  basics.AutoEnable = kByteTrue;
  AddResult(basics, {static_cast<int>(Family::Weapons), "Gun", "0"});
  AddResult(basics, {static_cast<int>(Family::Functions), "PowerUp", "0"});
  basics.SetStri(research_stri::kMessage, "MsgGun");
  Put(d, basics);
  // Bodies needs both the Basics topic and the Factory structure, which gives the one topic
  // prerequisite and one structure prerequisite counted in the notes test.
  ItemRecord bodies = Topic("Bodies", 20);
  AddPrereq(bodies, PrereqKind::Topic, "Basics");
  AddPrereq(bodies, PrereqKind::Structure, "Factory");
  AddResult(bodies, {static_cast<int>(Family::Chassis), "Body", "0"});
  Put(d, bodies);
  // The tests read these by index as default sensor, ECM and repair; each is a kind 0 item here,
  // and swapping in a turret raises kDefaultComponent.
  d.DefaultSystems = {"Eye", "ZNULLECM", "ZNULLREPAIR"};
  return d;
}

inline Project CleanProject() {
  Project p;
  p.Data = CleanData();
  p.StandardName = "Clean.sdb";
  return p;
}

// Returns a reference into the table, so edits made through it change the project; throws when no
// slot in 1..SlotCount holds the ID.
inline ItemRecord& ItemOf(Project& p, Family f, const std::string& id) {
  FamilyTable& t = p.Data.Table(f);
  for (int s = 1; s <= t.SlotCount(); ++s) {
    if (t.Items[static_cast<std::size_t>(s)].ID == id) return t.Items[static_cast<std::size_t>(s)];
  }
  throw std::runtime_error("no item " + id);
}

// Returns 0 when the ID is absent; no found item can get 0 because the scan starts at slot 1.
inline int SlotOf(const Project& p, Family f, const std::string& id) {
  const FamilyTable& t = p.Data.Table(f);
  for (int s = 1; s <= t.SlotCount(); ++s) {
    if (t.Items[static_cast<std::size_t>(s)].ID == id) return s;
  }
  return 0;
}

// Lists the item (customises it).
inline void Customise(Project& p, Family f, const std::string& id) {
  // Expects id to be present in the family. ListPos is set after the push, so the count includes
  // this item.
  FamilyTable& t = p.Data.Table(f);
  int slot = SlotOf(p, f, id);
  t.IndexList.push_back(static_cast<std::int16_t>(slot));
  t.Items[static_cast<std::size_t>(slot)].ListPos = static_cast<std::int16_t>(t.ListCount());
}

// The scope defaults to ListedItems, and the staging folder is fixed at "/prog/MakeWDG" for every
// run.
inline ValidationResult Analyse(Project& p, RepairScope scope = RepairScope::ListedItems) {
  ValidationSettings s;
  s.StagingFolder = "/prog/MakeWDG";
  s.Repairs = scope;
  return Validator::Run(p, s);
}

// "27:1:ID" style summaries for readable failure messages.
inline std::string Summary(const std::vector<ValidationMessage>& list) {
  // Messages are joined with "; " as code, item, kind and extra, for instance "27 Gun kind 1 []".
  std::string s;
  for (const auto& m : list) {
    if (!s.empty()) s += "; ";
    s += std::to_string(m.Code) + " " + m.Item + " kind " + std::to_string(m.Kind) + " [" + m.Extra + "]";
  }
  return s;
}

}  // namespace qlmw::test
