// The import window's state: loading the other file, moving rows between
// the lists, and importing what was chosen.

#include <gtest/gtest.h>

#include <fstream>

#include "PfTestData.h"
#include "base/TempDir.h"
#include "projectfiles/ImportSession.h"
#include "projectfiles/ProjectSaver.h"
#include "support/FakeClock.h"

namespace qlmw {
namespace {

using namespace pftest;
namespace fs = std::filesystem;

// The shared clock at 00:01:40.
struct StepClock : test::FakeClock {
  // Import stamps the families it touches with these 100 seconds, as the last test checks.
  StepClock() { seconds = 100; }
};

// SetUp saves a project with one added weapon (NewW) and one added sensor (NewS) to from.wew.
// Prompts raised while saving are cleared, so each test counts only its own.
struct SessionFixture : ::testing::Test {
  TempDir dir;
  Standard current;
  ScriptedPrompter prompter;
  // current and prompter are declared above env, so they are constructed before env is built from
  // them.
  LoadEnvironment env{current, prompter, {}, {}, kCreatorRevision};
  ImportSession session;
  fs::path file;

  void SetUp() override {
    current.FileName = kStdName;
    current.Data = SmallStandard();
    Project from = EmptyProject(current.Data);
    List(from, Rec(1, "NewW", 4));
    List(from, Rec(2, "NewS", 1));
    file = dir.path() / "from.wew";
    // SaveProject must return 1 here, or the fixture stops.
    ASSERT_EQ(SaveProject(from, file, prompter), 1);
    prompter.asked.clear();
  }

  // (family, ID) of rows by index.
  std::vector<std::string> Ids(const std::vector<std::size_t>& idx) const {
    std::vector<std::string> out;
    for (std::size_t i : idx) out.push_back(session.Rows()[i].id);
    return out;
  }
  // RowOf does a linear search. A missing ID records a non-fatal failure and yields row 0, so the
  // test goes on.
  std::size_t RowOf(const std::string& id) const {
    for (std::size_t i = 0; i < session.Rows().size(); ++i) {
      if (session.Rows()[i].id == id) return i;
    }
    ADD_FAILURE() << id;
    return 0;
  }
};

TEST_F(SessionFixture, LoadedRowsAreOfferedAndNothingChosen) {
  EXPECT_FALSE(session.Loaded());
  ASSERT_GE(session.Load(file, env), 0);
  EXPECT_TRUE(session.HasCustomisedData());
  // Three items in each of ten families, plus the two added ones.
  EXPECT_EQ(session.Rows().size(), 3u * 10 + 2) << "every slot of families 1-9 and 11 with the added items";
  EXPECT_EQ(session.Offered().size(), session.Rows().size());
  EXPECT_TRUE(session.Chosen().empty());
  EXPECT_FALSE(session.CanImport());
}

TEST_F(SessionFixture, MovesKeepTheChosenOrderAndFamilies) {
  ASSERT_GE(session.Load(file, env), 0);
  session.Choose(RowOf("NewS"));
  session.Choose(RowOf("Std1_2"));
  session.Choose(RowOf("NewS"));  // already chosen: ignored
  EXPECT_EQ(Ids(session.Chosen()), (std::vector<std::string>{"NewS", "Std1_2"}));
  EXPECT_TRUE(session.CanImport());

  // "Add All" with a weapon selected takes the other weapons, no sensors.
  session.ChooseFamilyOf(RowOf("Std1_1"));
  // The family's other rows are appended in row order after the rows already chosen; NewS and
  // Std1_2 keep their places.
  EXPECT_EQ(Ids(session.Chosen()), (std::vector<std::string>{"NewS", "Std1_2", "Std1_1", "Std1_3", "NewW"}));
  session.SkipFamilyOf(RowOf("NewW"));
  // Skipping a family removes all its rows, including Std1_2, which was chosen on its own.
  EXPECT_EQ(Ids(session.Chosen()), (std::vector<std::string>{"NewS"}));
  session.Skip(RowOf("NewS"));
  EXPECT_FALSE(session.CanImport());
  EXPECT_EQ(session.Offered().size(), session.Rows().size());

  // With no selection and no family shown, every row is chosen.
  session.ChooseFamilyOf(std::nullopt);
  EXPECT_EQ(session.Chosen().size(), session.Rows().size());
  session.SkipFamilyOf(std::nullopt);
  EXPECT_TRUE(session.Chosen().empty());
  // Out-of-range rows are ignored by both calls.
  session.Choose(9999);
  session.ChooseFamilyOf(9999);
  EXPECT_TRUE(session.Chosen().empty());
}

TEST_F(SessionFixture, AnEditorsImportOffersOnlyItsFamily) {
  ASSERT_GE(session.Load(file, env), 0);
  session.SetFamily(1);
  EXPECT_EQ(session.FamilyShown(), 1);
  EXPECT_EQ(Ids(session.Offered()), (std::vector<std::string>{"Std1_1", "Std1_2", "Std1_3", "NewW"}));
  // "Add All" without a selection takes the family shown, nothing else.
  session.ChooseFamilyOf(std::nullopt);
  EXPECT_EQ(Ids(session.Chosen()), (std::vector<std::string>{"Std1_1", "Std1_2", "Std1_3", "NewW"}));
  EXPECT_TRUE(session.Offered().empty());
  session.SkipFamilyOf(std::nullopt);
  EXPECT_EQ(session.Offered().size(), 4u);

  // A family the import has no rows for (features, research) shows them all.
  session.SetFamily(14);
  EXPECT_EQ(session.FamilyShown(), 0);
  EXPECT_EQ(session.Offered().size(), session.Rows().size());
  session.SetFamily(0);
  EXPECT_EQ(session.Offered().size(), session.Rows().size());
}

TEST_F(SessionFixture, AFailedLoadKeepsTheFileBefore) {
  ASSERT_GE(session.Load(file, env), 0);
  session.Choose(RowOf("NewW"));
  {
    std::ofstream out(dir.path() / "junk.wew", std::ios::binary);
    out << "not a project";
  }
  // The junk file fails with one message, and the earlier load's rows and choices stay.
  EXPECT_LT(session.Load(dir.path() / "junk.wew", env), 0);
  EXPECT_EQ(prompter.asked.size(), 1u) << "the loader's message";
  EXPECT_EQ(Ids(session.Chosen()), (std::vector<std::string>{"NewW"}));
}

TEST_F(SessionFixture, ImportsTheChosenRowsInChosenOrder) {
  ASSERT_GE(session.Load(file, env), 0);
  Project open = EmptyProject(current.Data);
  session.Choose(RowOf("NewS"));
  session.Choose(RowOf("NewW"));
  StepClock clock;
  // The two chosen rows each land in list position 1 of their family, and no prompt is raised.
  const ImportOutcome out = session.Import(open, prompter, clock);
  EXPECT_EQ(out.imported, 2);
  EXPECT_TRUE(prompter.asked.empty());
  EXPECT_EQ(FindListed(1, open.Data, "NewW"), 1);
  EXPECT_EQ(FindListed(2, open.Data, "NewS"), 1);
  EXPECT_EQ(open.Stamps.Major[1], 100);
  EXPECT_EQ(open.Stamps.Major[2], 100);
}

}  // namespace
}  // namespace qlmw
