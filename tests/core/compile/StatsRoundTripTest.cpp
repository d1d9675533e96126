// The sample standard, compiled into every stats file and read back through
// every reader, gives back the same items except for what the files cannot
// hold: the image of each item that UncarriedFields gives, the one list of
// those losses that the rebuild keeps the standard's values for.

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
#include "compile/UncarriedFields.h"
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

// Compiles the whole default standard once per test and keeps every file written, plus Names.txt,
// as the sources the readers see.
class StatsRoundTripTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // A fatal failure here ends SetUp, and gtest then skips the test body.
    ASSERT_GE(LoadDefaultStandard(QLMW_DATA_DIR, standard, &error), 0) << error;
    project.Data = standard.Data;
    // Slot 1 of every family that has items is customised through test::List, so each such family
    // has at least one customised item.
    for (int f = 1; f <= kFamilyCount; ++f) {
      if (project.Data.Table(f).SlotCount() > 0) test::List(project, static_cast<Family>(f), 1);
    }
    // Terrain row 3 is marked customised as well; after the read, every row's values are compared.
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
      // Each step runs with its own progress and output, and the files of all steps are pooled by
      // name.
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
  // The read-back set starts empty except for the standard's warheads, which are copied rather
  // than read.
  back.Warheads = standard.Data.Warheads;
  test::RecordingPrompter prompter;
  // Every prompt would be answered No, and each question asked is reported as a failure below, so
  // the round trip must read without asking anything.
  prompter.answers.assign(20, PromptAnswer::No);
  NamesReader names(prompter, "/nowhere");
  StatsReadEnv env{&prompter, &names};
  const StatsReaderDesc* readers[] = {&WeaponsStats::Reader(),    &SystemsStats::SensorsReader(),
                                      &SystemsStats::RepairsReader(), &BodyStats::Reader(),
                                      &PropulsionStats::Reader(), &TemplatesStats::Reader(),
                                      &StructuresStats::Reader(), &FeaturesStats::Reader(),
                                      &TerrainStats::Reader()};
  // Readers run in the steps' order, all into the same set; the first one that fails stops the
  // test.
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
      // Excluded items and functions with no layout are not written, so they are neither counted
      // nor looked for.
      if (item.IsExcluded()) continue;
      if (f == Family::Functions && FunctionsStats::LayoutOf(item) == nullptr) continue;
      ++written;
      int there = FindItem(static_cast<int>(f), back, item.ID);
      ASSERT_GT(there, 0) << item.ID;
      // The expected record is the image UncarriedFields builds from the item and the project
      // data, not the item itself.
      const ItemRecord expected = UncarriedFields::Image(static_cast<int>(f), item, project.Data);
      const ItemRecord& got = after.Items[static_cast<std::size_t>(there)];
      EXPECT_TRUE(UncarriedFields::Same(got, expected)) << GetFamilyInfo(f)->listTitle << " " << item.ID;
    }
    // Equal counts mean the readers created no items beyond those that were written.
    EXPECT_EQ(after.SlotCount(), written) << GetFamilyInfo(f)->listTitle;
  }
  // Terrain rows are compared by their values alone.
  for (int row = 0; row < kTerrainRows; ++row) {
    EXPECT_EQ(back.Terrain.Rows[static_cast<std::size_t>(row)].Values,
              project.Data.Terrain.Rows[static_cast<std::size_t>(row)].Values)
        << row;
  }
}

}  // namespace
}  // namespace qlmw
