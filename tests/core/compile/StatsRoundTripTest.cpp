// The sample standard, compiled into every stats file and read back through
// every reader, gives back the same items except for what the files cannot
// hold. Those losses are listed once, in Lossy() below.

#include <gtest/gtest.h>

#include <filesystem>

#include "databases/Standard.h"

#include "compile/BodyStats.h"
#include "compile/FeaturesStats.h"
#include "compile/FunctionsStats.h"
#include "compile/NamesReader.h"
#include "compile/NamesWriter.h"
#include "compile/PropulsionStats.h"
#include "compile/StructuresStats.h"
#include "compile/SystemsStats.h"
#include "compile/TemplatesStats.h"
#include "compile/TerrainStats.h"
#include "compile/WeaponsStats.h"
#include "databases/StandardLoader.h"
#include "model/BodyFields.h"
#include "model/FunctionTypes.h"
#include "model/PropulsionGfx.h"
#include "model/StructureFields.h"
#include "model/SystemFields.h"
#include "model/WeaponFields.h"
#include "CompileFakes.h"
#include "StatsTestData.h"

namespace qlmw {
namespace {

// What an item looks like after a trip through its stats files: every loss
// the file formats define, in one place.
ItemRecord Lossy(ItemRecord r, const DataSet& compiled) {
  const Family f = static_cast<Family>(r.Family);
  // Nothing of the project's own bookkeeping is in a stats file.
  r.ListPos = 0;
  r.Excluded = 0;
  r.AutoEnable = 0;
  // Names.txt writes a double quote as two apostrophes.
  for (std::size_t at; (at = r.Name.find('"')) != std::string::npos;) r.Name.replace(at, 1, "''");
  // No tech level bit reads back as all three.
  if (f != Family::Features && f != Family::Functions && f != Family::Templates && (r.Flags & kFlagTechMask) == 0) {
    r.Flags |= kFlagTechMask;
  }
  auto found = [&](Family family, const std::string& id) { return FindItem(static_cast<int>(family), compiled, id) > 0; };
  switch (f) {
    case Family::Weapons: {
      namespace wp = weapon_parm;
      namespace wf = weapon_flag;
      if (!(r.Flags & wf::kBlast)) {
        for (int p : {wp::kBlastRadius, wp::kBlastHit, wp::kBlastDamage}) r.SetParm(p, 0);
      }
      if (!(r.Flags & wf::kIncendiary)) {
        for (int p : {wp::kIncendiaryTime, wp::kIncendiaryRadius, wp::kIncendiaryDamage}) r.SetParm(p, 0);
      }
      if ((r.Flags & (wf::kGround | wf::kAerial)) == 0) r.Flags |= wf::kGround | wf::kAerial;
      if (r.Stri(weapon_stri::kFireSound) == "-1") r.SetStri(weapon_stri::kFireSound, "silence.wav");
      if (r.ID == "ZNULLWEAPON") {  // the null row is written as a plain placeholder
        r.Flags = (r.Flags | wf::kThermal) & ~kFlagDesignable;
        r.SetParm(wp::kVtolRuns, 0);
        r.SetStri(weapon_stri::kFireSound, "");
        r.SetStri(weapon_stri::kExplosionSound, "");
      }
      break;
    }
    case Family::Sensors:
    case Family::ECMs:
    case Family::Repairs: {
      const int kind = r.Parm(system_parm::kKind);
      if (kind <= 0) r.Flags &= ~kFlagDesignable;  // only a turret is offered for design
      if (f == Family::Sensors && (kind < 0 || kind > 5)) r.SetParm(system_parm::kKind, 1);
      if (f != Family::Sensors && kind != 0) r.SetParm(system_parm::kKind, 1);
      break;
    }
    case Family::Chassis:
      r.SetParm(chassis_parm::kHitPoints, 0);  // Body.txt has no column for it
      for (int p : {chassis_parm::kCost, chassis_parm::kBuildPoints}) {
        if (r.Parm(p) <= 0) r.SetParm(p, 1);
      }
      break;
    case Family::Propulsions: {
      // Model entries only for chassis in the mod, the first of each.
      ItemRecord kept = r;
      kept.Stris.resize(static_cast<std::size_t>(propulsion_stri::kFirstTriple));
      for (int n = 1; n <= GfxTripleCount(r); ++n) {
        const int at = GfxTripleIndex(n);
        std::string l, rt;
        if (!found(Family::Chassis, r.Stri(at)) || FindGfxTriple(kept, r.Stri(at), l, rt) > 0) continue;
        kept.Stris.insert(kept.Stris.end(), {r.Stri(at), r.Stri(at + 1), r.Stri(at + 2)});
      }
      r = kept;
      break;
    }
    case Family::Templates: {
      namespace tp = template_parm;
      namespace ts = template_stri;
      const int kind = r.Parm(tp::kTurretFamily);
      // A system the mod lacks, or an empty one, comes back as the null ID; a
      // turret takes the place of the internal system of its kind.
      const std::pair<int, int> slots[] = {{2, ts::kSensor}, {3, ts::kEcm}, {4, ts::kRepair}};
      static const char* const nulls[] = {"", "", "ZNULLSENSOR", "ZNULLECM", "ZNULLREPAIR"};
      for (auto [k, stri] : slots) {
        if (kind == k || !found(static_cast<Family>(k), r.Stri(stri))) r.SetStri(stri, nulls[k]);
      }
      const bool turretThere = kind >= 1 && kind <= 6 && found(static_cast<Family>(kind), r.Stri(ts::kTurret));
      if (!turretThere) {
        r.SetParm(tp::kTurretFamily, 0);
        r.SetStri(ts::kTurret, "");
      }
      // A commander's weapons are assigned to the template, which reads back
      // as carrying the commander's weapon.
      if (turretThere && kind == 6) {
        r.SetParm(tp::kTurretFamily, 1);
        r.SetStri(ts::kTurret, compiled.Table(Family::Commanders)
                                   .Items[static_cast<std::size_t>(FindItem(6, compiled, r.Stri(ts::kTurret)))]
                                   .Stri(commander_stri::kWeapon));
      }
      if (r.ID == "ZNULLDESIGN") r.SetParm(tp::kUnitType, 1);  // "ZNULLDROID" reads as a vehicle
      break;
    }
    case Family::Structures: {
      namespace sp = structure_parm;
      namespace ss = structure_stri;
      for (int p : {sp::kCost, sp::kBuildPoints}) {
        if (r.Parm(p) < 1) r.SetParm(p, 1);
      }
      const int type = r.Parm(sp::kType);
      if (type >= 1 && type <= 3) r.SetStri(ss::kBaseModel, "0");
      const int kind = r.Parm(sp::kTurretFamily);
      const bool turretThere = kind == 1 ? FindItem(1, compiled, r.Stri(ss::kTurret)) > 1
                               : kind == 2 || kind == 3 ? found(static_cast<Family>(kind), r.Stri(ss::kTurret))
                                                        : false;
      if (!turretThere) {
        r.SetParm(sp::kTurretFamily, 0);
        r.SetStri(ss::kTurret, "");
      }
      if (kind == 2 || !found(Family::Sensors, r.Stri(ss::kSensor))) r.SetStri(ss::kSensor, "ZNULLSENSOR");
      if (kind == 3 || !found(Family::ECMs, r.Stri(ss::kEcm))) r.SetStri(ss::kEcm, "ZNULLECM");
      if (!found(Family::Functions, r.Stri(ss::kFunction))) r.SetStri(ss::kFunction, "");
      break;
    }
    case Family::Features:
      if (r.Parm(feature_parm::kType) < 0 || r.Parm(feature_parm::kType) > 8) r.SetParm(feature_parm::kType, 7);
      r.Flags &= feature_flag::kIndestructible | feature_flag::kObstacle | feature_flag::kMisc;
      break;
    case Family::Functions:
      r.Name = r.ID;  // functions have no names; the test reads their IDs as such
      for (int v = 1; v <= r.Parm(function_parm::kValueCount); ++v) {
        if (FunctionValueKindOf(r, v) != FunctionValueKind::YesNo) continue;
        const std::string& t = r.Stri(v);
        r.SetStri(v, t == "True" || (t != "0" && t != "False" && !t.empty()) ? "1" : "0");
      }
      break;
    default: break;
  }
  return r;
}

class StatsRoundTripTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_GE(LoadDefaultStandard(QLMW_DATA_DIR, standard, &error), 0) << error;
    project.Data = standard.Data;
    for (int f = 1; f <= kFamilyCount; ++f) {
      if (project.Data.Table(f).SlotCount() > 0) test::List(project, static_cast<Family>(f), 1);
    }
    project.Data.Terrain.Rows[3].Customised = true;
    input.project = &project;
    input.standardData = &standard.Data;
    const StatsStepDesc steps[] = {WeaponsStats::Step(),   SystemsStats::SensorsStep(), SystemsStats::RepairsStep(),
                                   BodyStats::Step(),      PropulsionStats::Step(),     TemplatesStats::Step(),
                                   StructuresStats::Step(), FeaturesStats::Step(),      TerrainStats::Step(),
                                   FunctionsStats::Step()};
    for (const StatsStepDesc& s : steps) {
      CompileProgress progress;
      StatsOutput out;
      CompileError e = StatsStep(s).Write(input, progress, out);
      ASSERT_FALSE(e.Failed()) << s.Label << ": " << e.Description;
      for (auto& file : out.Files) files.Add(file.Name, std::move(file.Bytes));
    }
    files.Add("Names.txt", NamesWriter::Build(project.Data, nullptr));
  }

  Standard standard;
  Project project;
  CompileInput input;
  StatsSources files;
};

TEST_F(StatsRoundTripTest, EveryReaderGivesBackTheCompiledItemsButForTheListedLosses) {
  DataSet back;
  back.Warheads = standard.Data.Warheads;
  test::RecordingPrompter prompter;
  prompter.answers.assign(20, PromptAnswer::No);
  NamesReader names(prompter, "/nowhere");
  StatsReadEnv env{&prompter, &names};
  const StatsReaderDesc* readers[] = {&WeaponsStats::Reader(),    &SystemsStats::SensorsReader(),
                                      &SystemsStats::RepairsReader(), &BodyStats::Reader(),
                                      &PropulsionStats::Reader(), &TemplatesStats::Reader(),
                                      &StructuresStats::Reader(), &FeaturesStats::Reader(),
                                      &TerrainStats::Reader()};
  for (const StatsReaderDesc* r : readers) {
    StatsReadResult result = r->Read(back, files, env);
    ASSERT_TRUE(result.Ok()) << r->Label << ": " << result.Message;
  }
  for (const auto& q : prompter.asked) ADD_FAILURE() << "asked: " << q.text;

  const Family families[] = {Family::Weapons,     Family::Sensors,   Family::ECMs,       Family::Repairs,
                             Family::Trucks,      Family::Chassis,   Family::Propulsions, Family::Templates,
                             Family::Structures,  Family::Features,  Family::Functions};
  for (Family f : families) {
    const FamilyTable& before = project.Data.Table(f);
    const FamilyTable& after = back.Table(f);
    int written = 0;
    for (int slot = 1; slot <= before.SlotCount(); ++slot) {
      const ItemRecord& item = before.Items[static_cast<std::size_t>(slot)];
      if (item.IsExcluded()) continue;
      if (f == Family::Functions && FunctionsStats::LayoutOf(item) == nullptr) continue;
      ++written;
      int there = FindItem(static_cast<int>(f), back, item.ID);
      ASSERT_GT(there, 0) << item.ID;
      ItemRecord expected = Lossy(item, project.Data);
      ItemRecord got = after.Items[static_cast<std::size_t>(there)];
      if (f == Family::Functions) got.Name = got.ID;
      EXPECT_EQ(got, expected) << GetFamilyInfo(f)->listTitle << " " << item.ID;
    }
    EXPECT_EQ(after.SlotCount(), written) << GetFamilyInfo(f)->listTitle;
  }
  for (int row = 0; row < kTerrainRows; ++row) {
    EXPECT_EQ(back.Terrain.Rows[static_cast<std::size_t>(row)].Values,
              project.Data.Terrain.Rows[static_cast<std::size_t>(row)].Values)
        << row;
  }
}

}  // namespace
}  // namespace qlmw
