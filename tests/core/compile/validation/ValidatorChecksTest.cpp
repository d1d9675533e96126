// One fault at a time on a project the analysis finds clean: each fault
// raises exactly the messages its check promises.

#include <gtest/gtest.h>

#include <functional>

#include "ValidationFixture.h"
#include "compile/validation/ValidationCodes.h"

// Cases leave out the fields they do not check.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace qlmw::test {
namespace {

using W = Family;

// A named fault applied to the clean project, the ordered alert and error codes it must raise, and
// the fields of one message to check in full.
struct FaultCase {
  const char* name;
  std::function<void(Project&)> fault;
  std::vector<int> alerts;  // codes in order
  // Codes expected among the errors, in order, compared the same way as the alerts.
  std::vector<int> errors;
  // The first expected error (or else alert) checked in full.
  std::string item;
  // Fields a row leaves out keep these defaults, Kind 0 and empty strings, and the defaults are
  // still compared when a message is checked.
  int kind = 0;
  std::string extra;
  std::string extra2;
};

// Keeps only the codes, preserving order and repeats for the comparison.
std::vector<int> Codes(const std::vector<ValidationMessage>& list) {
  std::vector<int> codes;
  for (const auto& m : list) codes.push_back(m.Code);
  return codes;
}

// Resizing to kFirstPrereq drops every string from that index on before the topic prerequisites
// are added, so an empty list leaves the topic with none of them.
void SetPrereqs(ItemRecord& topic, std::vector<std::string> ids) {
  topic.Stris.resize(research_stri::kFirstPrereq);
  for (auto& id : ids) AddPrereq(topic, PrereqKind::Topic, id);
}

// Faults reach fields by raw parameter and string indices as well as by named constants. The
// negative-range row shows the value read as unsigned 32-bit: -1 becomes 4294967295 in Extra.
// 40000 raises kSensorRange, while 32767 raises nothing.
const FaultCase kFaults[] = {
    // sensors, ECMs, repair turrets
    {"sensor_range_over_cap", [](Project& p) { ItemOf(p, W::Sensors, "Eye").SetParm(8, 40000); },
     {vcode::kSensorRange}, {}, "Eye", 2, "40000"},
    {"sensor_range_negative_reads_unsigned", [](Project& p) { ItemOf(p, W::Sensors, "Eye").SetParm(8, -1); },
     {vcode::kSensorRange}, {}, "Eye", 2, "4294967295"},
    {"sensor_range_at_cap", [](Project& p) { ItemOf(p, W::Sensors, "Eye").SetParm(8, 32767); }, {}, {}},
    {"default_sensor_is_turret", [](Project& p) { p.Data.DefaultSystems[0] = "Spotter"; },
     {vcode::kDefaultComponent}, {}, "Spotter", 2},
    {"default_ecm_is_turret", [](Project& p) { p.Data.DefaultSystems[1] = "Jammer"; },
     {vcode::kDefaultComponent}, {}, "Jammer", 3},
    {"default_repair_is_turret", [](Project& p) { p.Data.DefaultSystems[2] = "Mender"; },
     {vcode::kDefaultComponent}, {}, "Mender", 4},
    // commanders
    {"commander_weapon_unknown", [](Project& p) { ItemOf(p, W::Commanders, "Brain").SetStri(1, "Ghost"); },
     {}, {vcode::kCommanderWeapon}, "Brain", 6, "Ghost"},
    // weapons
    {"designable_ground_weapon_without_model", [](Project& p) { ItemOf(p, W::Weapons, "Gun").SetStri(2, "0"); },
     {vcode::kMissingWeaponGfx}, {}, "Gun", 1},
    {"hidden_ground_weapon_without_model",
     [](Project& p) {
       // Blanking the model and clearing Flags leaves a hidden weapon without a model, which this
       // row expects to raise nothing.
       ItemRecord& w = ItemOf(p, W::Weapons, "Gun");
       w.SetStri(2, "0");
       w.Flags = 0;
       // A weapon off the design window yielded by research raises its own alert.
       ItemOf(p, W::Research, "Basics").Refs = {""};
       // Resetting Refs to one empty string drops Basics' results, and re-adding only PowerUp
       // keeps the upgrade in use, so no kFunctionNotUsed alert appears and Gun is no longer
       // yielded.
       AddResult(ItemOf(p, W::Research, "Basics"), {10, "PowerUp", "0"});
     },
     {}, {}},
    {"vtol_indirect", [](Project& p) { ItemOf(p, W::Weapons, "Bomb").SetParm(33, 1); },
     {}, {vcode::kInvalidFlightPath}, "Bomb", 1},
    {"vtol_homing_indirect", [](Project& p) { ItemOf(p, W::Weapons, "Bomb").SetParm(33, 3); },
     {}, {vcode::kInvalidFlightPath}, "Bomb", 3},
    {"vtol_homing_direct", [](Project& p) { ItemOf(p, W::Weapons, "Bomb").SetParm(33, 2); }, {}, {}},
    {"ground_indirect", [](Project& p) { ItemOf(p, W::Weapons, "Gun").SetParm(33, 1); }, {}, {}},
    {"salvo_of_one", [](Project& p) { ItemOf(p, W::Weapons, "Gun").SetParm(18, 1); },
     {vcode::kInvalidSalvo}, {}, "Gun", 1},
    {"salvo_reload_not_above_shot_reload",
     [](Project& p) {
       // With parameters 17 and 20 equal, a salvo of 3 raises kInvalidSalvo with kind 3;
       // working_salvo sets them to 5 and 20 and passes.
       ItemRecord& w = ItemOf(p, W::Weapons, "Gun");
       w.SetParm(18, 3);
       w.SetParm(17, 10);
       w.SetParm(20, 10);
     },
     {vcode::kInvalidSalvo}, {}, "Gun", 3},
    {"working_salvo",
     [](Project& p) {
       ItemRecord& w = ItemOf(p, W::Weapons, "Gun");
       w.SetParm(18, 3);
       w.SetParm(17, 5);
       w.SetParm(20, 20);
     },
     {}, {}},
    {"excluded_weapon_is_only_counted",
     [](Project& p) {
       // A salvo of one on an excluded weapon raises nothing, while salvo_of_one on Gun raises
       // kInvalidSalvo.
       ItemRecord& w = ItemOf(p, W::Weapons, "ZNULLWEAPON");
       w.SetParm(18, 1);
       w.Excluded = kByteTrue;
     },
     {}, {}},
    // chassis and propulsions
    {"chassis_without_cost", [](Project& p) { ItemOf(p, W::Chassis, "Body").SetParm(2, 0); },
     {vcode::kBadBuildTime}, {}, "Body", 8},
    {"propulsion_model_for_unknown_chassis",
     [](Project& p) { AddGfxTriple(ItemOf(p, W::Propulsions, "Wheels"), "Ghost"); },
     {vcode::kRedundantPropulsionGfx}, {}, "Wheels", 9, "Ghost"},
    {"propulsion_model_for_excluded_chassis",
     [](Project& p) {
       // The excluded chassis has nonzero parameters 2 and 3, so only its exclusion makes the
       // Wheels triple for it redundant; it is reported with Extra "Old", just as an unknown
       // chassis would be.
       ItemRecord body = Rec(W::Chassis, "Old");
       body.SetParm(2, 1);
       body.SetParm(3, 1);
       body.Excluded = kByteTrue;
       Put(p.Data, body);
       AddGfxTriple(ItemOf(p, W::Propulsions, "Wheels"), "Old");
     },
     {vcode::kRedundantPropulsionGfx}, {}, "Wheels", 9, "Old"},
    {"propulsion_model_twice_for_a_chassis",
     [](Project& p) {
       ItemRecord& w = ItemOf(p, W::Propulsions, "Wheels");
       // Pushing three strings by hand appends a second triple for Body, which raises
       // kDuplicatePropulsionGfx naming that chassis.
       for (const char* s : {"Body", "L2", "R2"}) w.Stris.push_back(s);
     },
     {vcode::kDuplicatePropulsionGfx}, {}, "Wheels", 9, "Body"},
    // unit templates
    {"template_chassis_unknown",
     [](Project& p) { ItemOf(p, W::Templates, "Tank").SetStri(template_stri::kChassis, "Ghost"); },
     {}, {vcode::kUnknownChassis}, "Tank", 8, "Ghost"},
    {"template_propulsion_unknown",
     [](Project& p) { ItemOf(p, W::Templates, "Tank").SetStri(template_stri::kPropulsion, "Ghost"); },
     {}, {vcode::kUnknownPropulsion}, "Tank", 9, "Ghost"},
    {"template_pair_without_model",
     [](Project& p) {
       // Tracks is added with no graphics. Twin is a copy taken after Tank is switched to Tracks,
       // so both units share the missing pair, and the single alert lists "Tank, Twin" under the
       // item "Tracks on Body".
       Put(p.Data, Propulsion("Tracks", 3, {}));
       ItemOf(p, W::Templates, "Tank").SetStri(template_stri::kPropulsion, "Tracks");
       ItemRecord twin = ItemOf(p, W::Templates, "Tank");
       twin.ID = twin.Name = "Twin";
       Put(p.Data, twin);
     },
     {vcode::kMissingPropulsionGfx}, {}, "Tracks on Body", 9, "Tank, Twin", "Body"},
    {"template_free_of_cost",
     [](Project& p) {
       // Paper sets only parameter 3, and Medic's turret family is cleared; this gives two
       // kBadBuildTime alerts, and only the first, naming Paper with kind 8, is checked in full.
       ItemRecord body = Rec(W::Chassis, "Paper");
       body.SetParm(3, 10);
       Put(p.Data, body);
       AddGfxTriple(ItemOf(p, W::Propulsions, "Wheels"), "Paper");
       ItemRecord& u = ItemOf(p, W::Templates, "Medic");
       u.SetStri(template_stri::kChassis, "Paper");
       u.SetParm(template_parm::kTurretFamily, 0);
     },
     {vcode::kBadBuildTime, vcode::kBadBuildTime}, {}, "Paper", 8},
    {"template_sensor_short_sighted",
     [](Project& p) {
       // A range of 255 raises kSightTooShort with the range as its Kind, while the next row's 256
       // raises nothing, so 256 is the lowest range accepted.
       Put(p.Data, System(W::Sensors, "Myopic", 0, 255));
       ItemOf(p, W::Templates, "Tank").SetStri(template_stri::kSensor, "Myopic");
     },
     {vcode::kSightTooShort}, {}, "Tank", 255, "Myopic"},
    {"template_sensor_of_256_sees_enough",
     [](Project& p) {
       Put(p.Data, System(W::Sensors, "Myopic", 0, 256));
       ItemOf(p, W::Templates, "Tank").SetStri(template_stri::kSensor, "Myopic");
     },
     {}, {}},
    {"template_turret_unknown", [](Project& p) { ItemOf(p, W::Templates, "Tank").SetStri(3, "Ghost"); },
     {vcode::kUnitUnknownTurret}, {}, "Tank", 1, "Ghost"},
    {"transport_with_turret", [](Project& p) { ItemOf(p, W::Templates, "Tank").SetParm(1, 4); },
     {vcode::kUnsupportedTurret}, {}, "Tank", 1 + 16 * 4},
    {"cyborg_with_sensor_turret",
     [](Project& p) {
       // A sensor turret on this unit type raises kUnsupportedTurret as an alert, just as the
       // transport row above does for a weapon.
       ItemRecord& u = ItemOf(p, W::Templates, "Medic");
       u.SetParm(template_parm::kTurretFamily, 2);
       u.SetStri(template_stri::kTurret, "Spotter");
     },
     {vcode::kUnsupportedTurret}, {}, "Medic", 2 + 16 * 2},
    {"infantry_with_repair_turret", [](Project& p) { ItemOf(p, W::Templates, "Medic").SetParm(1, 0); },
     {vcode::kUnsupportedTurret}, {}, "Medic", 4},
    {"super_cyborg_with_weapon", [](Project& p) { ItemOf(p, W::Templates, "Tank").SetParm(1, 3); }, {}, {}},
    {"vtol_weapon_on_ground_unit", [](Project& p) { ItemOf(p, W::Templates, "Tank").SetStri(3, "Bomb"); },
     {}, {vcode::kUnitInvalidTurret}, "Tank", 1, "Bomb", "GND"},
    {"ground_weapon_on_lift", [](Project& p) { ItemOf(p, W::Templates, "Plane").SetStri(3, "Gun"); },
     {}, {vcode::kUnitInvalidTurret}, "Plane", 1, "Gun", "AIR"},
    {"internal_sensor_as_unit_turret",
     [](Project& p) {
       // Using the internal sensor Eye as a unit turret is an alert, whereas an aircraft weapon on
       // a ground unit is an error.
       ItemRecord& u = ItemOf(p, W::Templates, "Tank");
       u.SetParm(template_parm::kTurretFamily, 2);
       u.SetStri(template_stri::kTurret, "Eye");
     },
     {vcode::kUnitInvalidTurret}, {}, "Tank", 2, "Eye"},
    {"template_repair_unknown",
     [](Project& p) { ItemOf(p, W::Templates, "Tank").SetStri(template_stri::kRepair, "Ghost"); },
     {vcode::kUnitUnknownSystem}, {}, "Tank", 4, "Ghost"},
    {"template_ecm_turret_as_internal",
     [](Project& p) { ItemOf(p, W::Templates, "Tank").SetStri(template_stri::kEcm, "Jammer"); },
     {}, {vcode::kUnitInvalidSystem}, "Tank", 3, "Jammer"},
    {"template_repair_turret_ignores_internal_repair",
     [](Project& p) { ItemOf(p, W::Templates, "Medic").SetStri(template_stri::kRepair, "Ghost"); }, {}, {}},
    {"too_many_skirmish_cyborgs",
     [](Project& p) {
       // Eighty templates of unit type 3 with side 5 are added, and the alert carries Kind 81 with
       // an empty Item.
       for (int i = 0; i < 80; ++i) Put(p.Data, Template("Cyb" + std::to_string(i), 3, 1, "Gun"));
     },
     {vcode::kTooManyCyborgs}, {}, "", 81},
    {"campaign_cyborgs_do_not_count",
     [](Project& p) {
       // Only the first of the 80 keeps side 5 and the rest get side 1, and no alert is raised.
       for (int i = 0; i < 80; ++i) {
         ItemRecord u = Template("Cyb" + std::to_string(i), 2, 1, "Gun");
         u.SetParm(template_parm::kSide, i == 0 ? 5 : 1);
         Put(p.Data, u);
       }
     },
     {}, {}},
    // structures
    {"factory_limit_six", [](Project& p) { ItemOf(p, W::Structures, "Factory").SetParm(2, 6); },
     {vcode::kQuantityLimit}, {}, "Factory", 14},
    {"wall_limit_six_is_fine", [](Project& p) { ItemOf(p, W::Structures, "Wall").SetParm(2, 6); }, {}, {}},
    {"factory_function_unknown",
     [](Project& p) { ItemOf(p, W::Structures, "Factory").SetStri(structure_stri::kFunction, "Ghost"); },
     {vcode::kFunctionNotUsed}, {vcode::kMissingFunction}, "Factory", 7, "Ghost"},
    {"structure_without_cost", [](Project& p) { ItemOf(p, W::Structures, "Wall").SetParm(4, 0); },
     {vcode::kBadBuildTime}, {}, "Wall", 7},
    {"structure_sensor_unknown",
     [](Project& p) { ItemOf(p, W::Structures, "Wall").SetStri(structure_stri::kSensor, "Ghost"); },
     {vcode::kStructureUnknownSystem}, {}, "Wall", 2, "Ghost"},
    {"structure_sensor_turret_as_internal",
     [](Project& p) { ItemOf(p, W::Structures, "Wall").SetStri(structure_stri::kSensor, "Spotter"); },
     {}, {vcode::kStructureInvalidSystem}, "Wall", 2, "Spotter"},
    {"structure_ecm_turret_as_internal",
     [](Project& p) { ItemOf(p, W::Structures, "Wall").SetStri(structure_stri::kEcm, "Jammer"); },
     {}, {vcode::kStructureInvalidSystem}, "Wall", 3, "Jammer"},
    {"sensor_tower_ignores_internal_sensor",
     [](Project& p) {
       // With a family 2 turret on the tower, the unknown internal sensor "Ghost" goes unchecked
       // and nothing is raised.
       ItemRecord& t = ItemOf(p, W::Structures, "Tower");
       t.SetParm(structure_parm::kTurretFamily, 2);
       t.SetStri(structure_stri::kTurret, "Spotter");
       t.SetStri(structure_stri::kSensor, "Ghost");
     },
     {}, {}},
    {"wall_with_mat", [](Project& p) { ItemOf(p, W::Structures, "Wall").SetStri(5, "WallMat"); },
     {vcode::kMatGfx}, {}, "Wall", 1, "WallMat"},
    {"structure_turret_unknown", [](Project& p) { ItemOf(p, W::Structures, "Tower").SetStri(1, "Ghost"); },
     {vcode::kStructureUnknownTurret}, {}, "Tower", 1, "Ghost"},
    {"structure_with_aircraft_weapon", [](Project& p) { ItemOf(p, W::Structures, "Tower").SetStri(1, "Bomb"); },
     {}, {vcode::kStructureInvalidTurret}, "Tower", 1, "Bomb"},
    {"structure_with_internal_sensor_turret",
     [](Project& p) {
       // The internal sensor Eye as a tower turret raises kStructureInvalidTurret as an alert, not
       // an error as the aircraft weapon row does.
       ItemRecord& t = ItemOf(p, W::Structures, "Tower");
       t.SetParm(structure_parm::kTurretFamily, 2);
       t.SetStri(structure_stri::kTurret, "Eye");
     },
     {vcode::kStructureInvalidTurret}, {}, "Tower", 2, "Eye"},
    // functions
    {"factory_function_not_light", [](Project& p) { ItemOf(p, W::Functions, "Production").SetStri(1, "1"); },
     {vcode::kBadFactoryCapacity}, {}, "Production", 4},
    {"wall_function_corner_unknown",
     [](Project& p) {
       // A type 7 function whose string 1 names no item raises kInvalidWallFunction once the Wall
       // uses it; the message Kind is the function's type.
       ItemRecord f = Function("WallFn", 7);
       f.SetStri(1, "Ghost");
       Put(p.Data, f);
       ItemOf(p, W::Structures, "Wall").SetStri(structure_stri::kFunction, "WallFn");
     },
     {vcode::kInvalidWallFunction}, {}, "WallFn", 7, "Ghost"},
    {"upgrade_not_yielded",
     [](Project& p) {
       // With the results reset and only Gun re-added, nothing yields PowerUp, so kFunctionNotUsed
       // names it with Kind 8, its function type.
       ItemRecord& t = ItemOf(p, W::Research, "Basics");
       t.Refs = {""};
       AddResult(t, {1, "Gun", "0"});
     },
     {vcode::kFunctionNotUsed}, {}, "PowerUp", 8},
    {"upgrade_of_excluded_topic_not_yielded",
     [](Project& p) {
       // t is copied before the reset, so the excluded Shadow topic still yields PowerUp; the
       // alert still appears, so results of excluded topics are not counted.
       ItemRecord t = ItemOf(p, W::Research, "Basics");
       ItemOf(p, W::Research, "Basics").Refs = {""};
       AddResult(ItemOf(p, W::Research, "Basics"), {1, "Gun", "0"});
       t.ID = "Shadow";
       t.Excluded = kByteTrue;
       Put(p.Data, t);
     },
     {vcode::kFunctionNotUsed}, {}, "PowerUp", 8},
    // research
    {"prerequisite_unknown",
     [](Project& p) { SetPrereqs(ItemOf(p, W::Research, "Bodies"), {"Basics", "Ghost", "Spook"}); },
     {vcode::kUnknownPrereq}, {}, "Bodies", 12, "Ghost\r\nSpook"},
    {"prerequisite_auto_researched_less",
     [](Project& p) { ItemOf(p, W::Research, "Bodies").SetParm(2, 3); },
     {vcode::kAutoResearchConflict}, {}, "Bodies", 0 + 16 * 3, "Basics"},
    {"prerequisite_of_later_priority",
     [](Project& p) { ItemOf(p, W::Research, "Basics").SetParm(1, 20); },
     {vcode::kAiResearchConflict}, {}, "Bodies", 20, "Basics", "20"},
    {"no_topic_prerequisite", [](Project& p) { SetPrereqs(ItemOf(p, W::Research, "Bodies"), {}); },
     {vcode::kNoTopicPrereq}, {}, "Bodies", 0},
    {"only_unknown_topic_prerequisites",
     [](Project& p) {
       // An unknown topic as the sole prerequisite raises kUnknownPrereq and then kNoTopicPrereq;
       // several unknown IDs are joined by CR-LF in Extra, as "Ghost\r\nSpook" in
       // prerequisite_unknown.
       SetPrereqs(ItemOf(p, W::Research, "Bodies"), {"Ghost"});
       ItemOf(p, W::Research, "Bodies").SetParm(2, 4);
     },
     {vcode::kUnknownPrereq, vcode::kNoTopicPrereq}, {}, "Bodies", 12, "Ghost"},
    {"no_prerequisite_but_always_researched",
     [](Project& p) {
       // Parameter 2 set to 5 with no prerequisites raises nothing, while no_topic_prerequisite
       // leaves it at 0 and raises kNoTopicPrereq.
       SetPrereqs(ItemOf(p, W::Research, "Bodies"), {});
       ItemOf(p, W::Research, "Bodies").SetParm(2, 5);
     },
     {}, {}},
    {"result_unknown", [](Project& p) { AddResult(ItemOf(p, W::Research, "Bodies"), {1, "Ghost", "0"}); },
     {vcode::kUnknownNewTech}, {}, "Bodies", 1, "Ghost"},
    {"replaced_unknown", [](Project& p) { AddResult(ItemOf(p, W::Research, "Bodies"), {4, "", "Ghost"}); },
     {vcode::kUnknownOldTech}, {}, "Bodies", 4, "Ghost"},
    {"weapon_result_off_design_window",
     [](Project& p) {
       // A weapon without flags yielded by Bodies raises kNotOnDesignWindow, with the weapon as
       // Item and the topic as Extra.
       ItemRecord w = Weapon("Hidden");
       w.Flags = 0;
       Put(p.Data, w);
       AddResult(ItemOf(p, W::Research, "Bodies"), {1, "Hidden", "0"});
     },
     {vcode::kNotOnDesignWindow}, {}, "Hidden", 1, "Bodies"},
    {"internal_sensor_result", [](Project& p) { AddResult(ItemOf(p, W::Research, "Bodies"), {2, "Eye", "0"}); },
     {vcode::kNotOnDesignWindow}, {}, "Eye", 2, "Bodies"},
    {"internal_sensor_result_replacing_internal",
     [](Project& p) {
       // An internal sensor replacing another internal one raises nothing, unlike
       // internal_sensor_result, where Eye is yielded without replacing anything.
       Put(p.Data, System(W::Sensors, "Eye2", 0, 2000));
       AddResult(ItemOf(p, W::Research, "Bodies"), {2, "Eye2", "Eye"});
     },
     {}, {}},
    {"vtol_weapon_replacing_ground",
     [](Project& p) { AddResult(ItemOf(p, W::Research, "Bodies"), {1, "Bomb", "Gun"}); },
     {}, {vcode::kInvalidReplaceTech}, "Bodies", 1, "Bomb", "Gun"},
    {"internal_sensor_replacing_turret",
     [](Project& p) { AddResult(ItemOf(p, W::Research, "Bodies"), {2, "Eye", "Spotter"}); },
     {}, {vcode::kInvalidReplaceTech}, "Bodies", 2, "Eye", "Spotter"},
    {"structure_replacing_structure",
     [](Project& p) { AddResult(ItemOf(p, W::Research, "Bodies"), {7, "Tower", "Wall"}); },
     {vcode::kInvalidReplaceTech}, {}, "Bodies", 7, "Tower", "Wall"},
    {"corner_wall_result",
     [](Project& p) {
       // A type 2 structure yielded by research raises kInvalidNewTech with the structure in
       // Extra.
       Put(p.Data, Structure("Corner", 2));
       AddResult(ItemOf(p, W::Research, "Bodies"), {7, "Corner", "0"});
     },
     {vcode::kInvalidNewTech}, {}, "Bodies", 7, "Corner"},
    {"ecm_result", [](Project& p) { AddResult(ItemOf(p, W::Research, "Bodies"), {3, "Jammer", "0"}); },
     {vcode::kInvalidNewTech}, {}, "Bodies", 3, "Jammer"},
    {"structure_function_result",
     [](Project& p) { AddResult(ItemOf(p, W::Research, "Bodies"), {10, "Production", "0"}); },
     {vcode::kInvalidFunction}, {}, "Bodies", 12, "Production"},
    {"completion_message_unknown", [](Project& p) { ItemOf(p, W::Research, "Bodies").SetStri(3, "Ghost"); },
     {vcode::kUnknownMessage}, {}, "Bodies", 13, "Ghost"},
    {"left_icon_missing", [](Project& p) { ItemOf(p, W::Research, "Bodies").SetStri(1, "0"); },
     {}, {vcode::kMissingIcon}, "Bodies", 12},
    {"shown_item_unknown",
     [](Project& p) {
       // An unknown shown item raises kUnknownResearchIcon with the shown family as Kind;
       // shown_item_found passes with family 8 and Body.
       ItemRecord& t = ItemOf(p, W::Research, "Bodies");
       t.SetParm(research_parm::kShownFamily, 1);
       t.SetStri(research_stri::kShownItem, "Ghost");
     },
     {vcode::kUnknownResearchIcon}, {}, "Bodies", 1, "Ghost"},
    {"shown_item_found",
     [](Project& p) {
       ItemRecord& t = ItemOf(p, W::Research, "Bodies");
       t.SetParm(research_parm::kShownFamily, 8);
       t.SetStri(research_stri::kShownItem, "Body");
     },
     {}, {}},
};

class ValidatorFault : public testing::TestWithParam<FaultCase> {};

// Each row starts from a fresh clean project, so faults never carry over between rows.
TEST_P(ValidatorFault, RaisesWhatItsCheckPromises) {
  const FaultCase& c = GetParam();
  Project p = CleanProject();
  c.fault(p);
  ValidationResult r = Analyse(p);
  EXPECT_EQ(Codes(r.Alerts), c.alerts) << "alerts: " << Summary(r.Alerts);
  EXPECT_EQ(Codes(r.Errors), c.errors) << "errors: " << Summary(r.Errors);
  // Errors come first: the full check uses the first expected error code, or else the first
  // expected alert code, and a row expecting nothing stops after the code lists.
  const auto& list = c.errors.empty() ? r.Alerts : r.Errors;
  int code = c.errors.empty() ? (c.alerts.empty() ? 0 : c.alerts[0]) : c.errors[0];
  if (code == 0) return;
  // Only the first message with that code is checked; when none has it, the code-list comparison
  // above has already failed.
  for (const ValidationMessage& m : list) {
    if (m.Code != code) continue;
    EXPECT_EQ(m.Item, c.item);
    EXPECT_EQ(m.Kind, c.kind);
    EXPECT_EQ(m.Extra, c.extra);
    EXPECT_EQ(m.Extra2, c.extra2);
    return;
  }
}

INSTANTIATE_TEST_SUITE_P(Checks, ValidatorFault, testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// Guards the baseline every fault row depends on: no alerts, no errors and no repairs.
TEST(Validator, CleanProjectRaisesNothing) {
  Project p = CleanProject();
  ValidationResult r = Analyse(p);
  EXPECT_TRUE(r.Alerts.empty()) << Summary(r.Alerts);
  EXPECT_TRUE(r.Errors.empty()) << Summary(r.Errors);
  EXPECT_TRUE(r.Repairs.empty());
}

// Faults for many checks at once; the alert order shows the checks run in sequence: PIE entries,
// sensors, default systems, weapons, chassis, propulsions, templates, structures, functions, then
// research.
TEST(Validator, ChecksRunInTheirFixedOrder) {
  Project p = CleanProject();
  p.ModOptions.ModelFiles = {"..\\outside.pie"};
  ItemOf(p, W::Research, "Bodies").SetStri(3, "Ghost");
  ItemOf(p, W::Functions, "Production").SetStri(1, "1");
  ItemOf(p, W::Structures, "Wall").SetStri(5, "Mat");
  ItemOf(p, W::Templates, "Tank").SetStri(3, "Ghost");
  AddGfxTriple(ItemOf(p, W::Propulsions, "Wheels"), "Ghost");
  // Zeroing Body's parameter 3 raises the chassis alert and, through the Tank template, the second
  // kBadBuildTime.
  ItemOf(p, W::Chassis, "Body").SetParm(3, 0);
  ItemOf(p, W::Weapons, "Gun").SetParm(18, 1);
  p.Data.DefaultSystems[2] = "Mender";
  ItemOf(p, W::Sensors, "Eye").SetParm(8, 99999);
  ValidationResult r = Analyse(p);
  EXPECT_EQ(Codes(r.Alerts),
            (std::vector<int>{vcode::kInvalidPieEntry, vcode::kSensorRange, vcode::kDefaultComponent,
                              vcode::kInvalidSalvo, vcode::kBadBuildTime, vcode::kRedundantPropulsionGfx,
                              vcode::kBadBuildTime,  // the tank: no turret and a chassis without build points
                              vcode::kUnitUnknownTurret, vcode::kMatGfx, vcode::kBadFactoryCapacity,
                              vcode::kUnknownMessage}))
      << Summary(r.Alerts);
}

// Only notes keyed empty or "Rs:" are compared, in the order emitted. Totals follow the clean
// data: the 3 sensors are ZNULLSENSOR, Eye and Spotter, and the 4 units are the four templates.
// The custom count is the listed Gun, and the disabled counts are the excluded Bomb and Mender.
TEST(Validator, FamilyNotesCountListedAndExcludedItems) {
  Project p = CleanProject();
  Customise(p, W::Weapons, "Gun");
  ItemOf(p, W::Weapons, "Bomb").Excluded = kByteTrue;
  ItemOf(p, W::Repairs, "Mender").Excluded = kByteTrue;
  ValidationResult r = Analyse(p);
  std::vector<std::string> plain;
  for (const auto& n : r.Notes) {
    if (n.Key.empty() || n.Key == "Rs:") plain.push_back(n.Text);
  }
  std::vector<std::string> expected = {
      "3 total sensors (0 custom, 0 disabled)",
      "2 total ECMs (0 custom, 0 disabled)",
      "2 total repair items (0 custom, 1 disabled)",  // repair and truck notes count excluded items too
      "2 total truck items (0 custom, 0 disabled)",
      "1 total commanders (0 custom, 0 disabled)",
      "2 total weapons (1 custom, 1 disabled)",
      "2 total chassis (0 custom, 0 disabled)",
      "3 available propulsions (0 custom, 0 disabled)",
      "4 total units (0 custom, 0 disabled)",
      // no structure note: the project customises none
      "2 total function types (0 custom, 0 disabled)",
      "2 research topics (0 custom, 0 disabled)",
      "1 topic prerequisites used (639 free)",
      "1 structure prereq's used (47 free)",
      "1 major topics",
      "2 new components (126 free)",
      "0 new structures (88 free)",
      "1 upgrades",
      "0 outdated components",
      "0 outdated structures",
  };
  EXPECT_EQ(plain, expected);
}

// A structure note appears only once Customise lists a structure; the four counted are the clean
// data's demolish entry, Factory, Wall and Tower.
TEST(Validator, StructureNoteOnlyWhenStructuresAreCustomised) {
  Project p = CleanProject();
  Customise(p, W::Structures, "Wall");
  ValidationResult r = Analyse(p);
  bool found = false;
  for (const auto& n : r.Notes) found = found || n.Text == "4 total structures (1 custom, 0 disabled)";
  EXPECT_TRUE(found);
}

// Keyed notes list cyborgs by side and auto-researched topics by level. Medic with side 5 gives
// Cyb5 and Brute with side 7 gives SCy7. Basics at level 5 appears under AC5 down to AC1, and
// Bodies at level 2 under AC2 and AC1.
TEST(Validator, CyborgAndAutoResearchNotes) {
  Project p = CleanProject();
  ItemRecord scy = Template("Brute", 3, 1, "Gun");
  scy.SetParm(template_parm::kSide, 7);
  Put(p.Data, scy);
  ItemOf(p, W::Research, "Basics").SetParm(2, 5);
  ItemOf(p, W::Research, "Bodies").SetParm(2, 2);
  ValidationResult r = Analyse(p);
  std::vector<std::string> keyed;
  for (const auto& n : r.Notes) {
    if (!n.Key.empty() && n.Key != "Rs:") keyed.push_back(n.Key + "=" + n.Text);
  }
  EXPECT_EQ(keyed, (std::vector<std::string>{"Cyb5=Medic", "SCy7=Brute", "AC5=Basics", "AC4=Basics", "AC3=Basics",
                                             "AC2=Basics", "AC2=Bodies", "AC1=Basics", "AC1=Bodies"}));
}

}  // namespace
}  // namespace qlmw::test
