// Importing items of another project: the rows offered, the same-ID
// questions and their answers, the ID a copy gets, taking an import back,
// and that the result saves and loads like any project.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "PfTestData.h"
#include "base/TempDir.h"
#include "projectfiles/ProjectImport.h"
#include "projectfiles/ProjectReader.h"
#include "projectfiles/ProjectSaver.h"
#include "support/FakeClock.h"

namespace qlmw {
namespace {

using namespace pftest;
namespace fs = std::filesystem;

// The shared clock at 01:23:20.
struct StepClock : test::FakeClock {
  // Seconds and milliseconds name the same instant: 5000 s is 1 h 23 min 20 s, or 5,000,000 ms.
  // The import test expects exactly 5000 in the major stamp of each family it touches.
  StepClock() {
    seconds = 5000;
    ms = 5000000;
    dateTime = "01/01/2026 01:23:20";
  }
};

std::string ReadAll(const fs::path& p) {
  // The file is read in binary mode, so CR LF pairs reach the reader byte for byte on every
  // platform. A file that cannot be opened yields an empty string.
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// (ID, Parms 1) of the listed items of a family, in list order.
std::vector<std::pair<std::string, int>> Listed(const DataSet& d, int family) {
  std::vector<std::pair<std::string, int>> out;
  const FamilyTable& t = d.Table(family);
  // List positions run from 1 to ListCount, so entry 0 of IndexList is never read as a list entry.
  // The EXPECT also checks that each record's ListPos points back to the position that names it,
  // so a list and a record that disagree show up here.
  for (int p = 1; p <= t.ListCount(); ++p) {
    const ItemRecord& r = t.Items[static_cast<std::size_t>(t.IndexList[static_cast<std::size_t>(p)])];
    EXPECT_EQ(r.ListPos, p) << r.ID;
    out.emplace_back(r.ID, r.Parm(1));
  }
  return out;
}

const ImportRow& RowOf(const std::vector<ImportRow>& rows, int family, const std::string& id) {
  for (const auto& r : rows) {
    // The first row that matches both family and ID wins.
    if (r.family == family && r.id == id) return r;
  }
  // Throwing fails the calling test outright instead of handing back a reference to nothing.
  throw std::runtime_error("no row " + id);
}

// The open project lists a customised default and an added weapon; the
// standard also has "Std1_1-2", so a copy of Std1_1 must skip that ID.
struct ImportFixture : ::testing::Test {
  DataSet standard;
  Project project;
  DataSet incoming;
  ScriptedPrompter prompter;
  StepClock clock;

  void SetUp() override {
    standard = SmallStandard();
    // This weapon lands in slot 4 of the standard, after its three weapons. It is not listed, but
    // its ID still blocks the first copy suffix of Std1_1.
    standard.Table(1).Items.push_back(Rec(1, "Std1_1-2", 4));
    project = EmptyProject(standard);
    // Std1_2 is a listed default carrying 77, and Own1 is an item the project added. SetUp adds no
    // other items to the project.
    List(project, Rec(1, "Std1_2", 77));
    List(project, Rec(1, "Own1", 8));

    // The source lists Std1_2 (66), Std1_1 (55) and Fresh in that order, so IndexList[3] of the
    // source's family 1 is Fresh. Body9 is in family 8.
    Project from = EmptyProject(standard);
    List(from, Rec(1, "Std1_2", 66));
    List(from, Rec(1, "Std1_1", 55));
    List(from, Rec(1, "Fresh", 9));
    List(from, Rec(8, "Body9", 3));
    // Only the data is kept; the tests build their import rows from it.
    incoming = from.Data;
  }

  std::vector<ImportRow> Chosen(std::initializer_list<std::pair<int, const char*>> ids) {
    // Rows come back in the order of the argument, not in slot order, and ImportItems handles them
    // in that order.
    const std::vector<ImportRow> all = ImportRows(incoming);
    std::vector<ImportRow> rows;
    for (auto [f, id] : ids) rows.push_back(RowOf(all, f, id));
    return rows;
  }
};

TEST_F(ImportFixture, NewIdCopyOfADefaultReplaceOfAListedItemThenSaveAndReload) {
  const auto rows = Chosen({{1, "Fresh"}, {1, "Std1_1"}, {1, "Std1_2"}, {8, "Body9"}});
  // Answers are used in the order the questions are asked. Yes for Std1_1 makes a copy under a
  // free ID, and No for Std1_2 replaces the listed item in place.
  prompter.answers = {PromptAnswer::Yes, PromptAnswer::No};
  const ImportOutcome out = ImportItems(project, incoming, rows, prompter, clock);

  // Fresh and Body9 have IDs the project does not hold, so they import without a question.
  ASSERT_EQ(prompter.asked.size(), 2u) << "only the taken IDs ask";
  EXPECT_EQ(prompter.asked[0].text, ImportConflictQuestion("Name of Std1_1"));
  EXPECT_EQ(prompter.asked[0].title, "QLMW confirmation");
  EXPECT_EQ(prompter.asked[0].buttons, PromptButtons::YesNoCancel);
  EXPECT_EQ(prompter.asked[1].text, ImportConflictQuestion("Name of Std1_2"));
  EXPECT_FALSE(out.cancelled);
  // The count includes the copy and the replacement, not just the items that are new.
  EXPECT_EQ(out.imported, 4);
  EXPECT_TRUE(out.failed.empty());

  // Std1_2 keeps list position 1 but now carries 66. Fresh comes before the copy because it was
  // imported first. The copy is "-3" because slot 4 of the standard holds "-2".
  const std::vector<std::pair<std::string, int>> weapons = {
      {"Std1_2", 66}, {"Own1", 8}, {"Fresh", 9}, {"Std1_1-3", 55}};
  EXPECT_EQ(Listed(project.Data, 1), weapons);
  EXPECT_EQ(Listed(project.Data, 8), (std::vector<std::pair<std::string, int>>{{"Body9", 3}}));
  // The default the copy was taken for is untouched, and so is the default
  // that holds the first suffix.
  EXPECT_EQ(project.Data.Table(1).Items[1], standard.Table(1).Items[1]);
  EXPECT_EQ(project.Data.Table(1).Items[4], standard.Table(1).Items[4]);
  // Families 1 and 8 changed and get the clock's 5000 seconds. Family 2 had no rows, so its stamp
  // stays 0.
  EXPECT_EQ(project.Stamps.Major[1], 5000);
  EXPECT_EQ(project.Stamps.Major[8], 5000);
  EXPECT_EQ(project.Stamps.Major[2], 0);

  TempDir dir;
  const fs::path file = dir.path() / "merged.wew";
  // SaveProject returns 1 on success. The file is read back from bytes against the same standard,
  // and the suffixed copy must come back in its list position.
  ASSERT_EQ(SaveProject(project, file, prompter), 1);
  Project back;
  ASSERT_GE(ReadProjectBytes(ReadAll(file), "merged.wew", back, AccessTo(standard), prompter, {}), 0);
  EXPECT_EQ(Listed(back.Data, 1), weapons);
  EXPECT_EQ(Listed(back.Data, 8), Listed(project.Data, 8));
}

TEST_F(ImportFixture, CancelImportsNothingEvenRowsThatDidNotAsk) {
  // A full copy, so the project's data and stamps can be compared after the call.
  const Project before = project;
  const auto rows = Chosen({{1, "Fresh"}, {1, "Std1_1"}, {1, "Std1_2"}});
  // Fresh imports before any question and Std1_1 gets Yes; Cancel arrives at Std1_2. The checks
  // that follow require that even Fresh is gone and that no stamp moved.
  prompter.answers = {PromptAnswer::Yes, PromptAnswer::Cancel};
  const ImportOutcome out = ImportItems(project, incoming, rows, prompter, clock);
  EXPECT_TRUE(out.cancelled);
  EXPECT_EQ(out.imported, 0);
  EXPECT_EQ(prompter.asked.size(), 2u);
  EXPECT_EQ(project.Data, before.Data);
  EXPECT_EQ(project.Stamps, before.Stamps);
}

TEST_F(ImportFixture, TheWholeImportIsTakenBackAtOnce) {
  const DataSet before = project.Data;
  const auto rows = Chosen({{1, "Fresh"}, {1, "Std1_1"}, {1, "Std1_2"}, {8, "Body9"}});
  // This overload takes a fixed ImportMode instead of a prompter, so every taken ID is treated the
  // same way without asking.
  const ImportOutcome out = ImportItems(project, incoming, rows, ImportMode::Replace, clock);
  EXPECT_EQ(out.imported, 4);
  EXPECT_NE(project.Data, before);
  // One call restores the whole import, both new items and replaced ones, from the outcome alone.
  UndoImport(project, out);
  EXPECT_EQ(project.Data, before);
}

TEST_F(ImportFixture, TheDataBeforeAnImportIsTheDataItReplaced) {
  const DataSet before = project.Data;
  const auto rows = Chosen({{1, "Std1_1"}, {1, "Fresh"}});
  const ImportOutcome out = ImportItems(project, incoming, rows, ImportMode::Copy, clock);
  ASSERT_EQ(out.imported, 2);
  ASSERT_NE(project.Data, before);
  // DataBeforeImport rebuilds the earlier data from the current data and the outcome, without
  // undoing the import in the project.
  EXPECT_EQ(DataBeforeImport(project.Data, out), before);
}

TEST_F(ImportFixture, FixedAnswersAskNothing) {
  const auto rows = Chosen({{1, "Std1_1"}, {1, "Std1_2"}});
  // In Copy mode both rows take suffixed IDs: Std1_1 gets "-3" because the standard holds "-2",
  // and Std1_2 gets "-2". The listed Std1_2 keeps its 77.
  ImportItems(project, incoming, rows, ImportMode::Copy, clock);
  EXPECT_TRUE(prompter.asked.empty());
  EXPECT_EQ(Listed(project.Data, 1), (std::vector<std::pair<std::string, int>>{
                                         {"Std1_2", 77}, {"Own1", 8}, {"Std1_1-3", 55}, {"Std1_2-2", 66}}));
}

TEST_F(ImportFixture, ReplacingAnUntouchedDefaultCustomisesItInItsOwnSlot) {
  const auto rows = Chosen({{1, "Std1_1"}});
  // Std1_1 is a default the project has not listed. Replacing it lists slot 1 itself instead of
  // taking a new slot.
  ImportItems(project, incoming, rows, ImportMode::Replace, clock);
  EXPECT_EQ(project.Data.Table(1).IndexList.back(), 1);
  EXPECT_EQ(project.Data.Table(1).Items[1].Parm(1), 55);
  // The one slot the project has beyond the standard is Own1's, added in SetUp; the replace adds
  // none.
  EXPECT_EQ(project.Data.Table(1).SlotCount(), standard.Table(1).SlotCount() + 1);
}

TEST_F(ImportFixture, AnExcludedItemIsImportedWithItsMark) {
  FamilyTable& t = incoming.Table(1);
  // IndexList[3] is Fresh because Fresh was the third item the source listed.
  t.Items[static_cast<std::size_t>(t.IndexList[3])].Excluded = kByteTrue;  // Fresh
  const ImportOutcome out = ImportItems(project, incoming, Chosen({{1, "Fresh"}}), prompter, clock);
  EXPECT_EQ(out.imported, 1);
  EXPECT_TRUE(prompter.asked.empty());
  const FamilyTable& mine = project.Data.Table(1);
  EXPECT_EQ(mine.Items[static_cast<std::size_t>(mine.IndexList.back())].ID, "Fresh");
  EXPECT_TRUE(mine.Items[static_cast<std::size_t>(mine.IndexList.back())].IsExcluded());
}

TEST_F(ImportFixture, ARowNoLongerInTheImportProjectIsReportedAndSkipped) {
  std::vector<ImportRow> rows = Chosen({{1, "Fresh"}, {1, "Std1_1"}});
  // Slot 999 lies outside the source's table, and "Gone" is an ID the source does not hold. Both
  // rows must fail without stopping the import.
  rows[0].slot = 999;
  rows[1].id = "Gone";
  rows[1].name = "Gone";
  const ImportOutcome out = ImportItems(project, incoming, rows, prompter, clock);
  EXPECT_EQ(out.imported, 0);
  // Each failure is reported by the text its row shows: Fresh's record name, and the row name set
  // to "Gone".
  EXPECT_EQ(out.failed, (std::vector<std::string>{"Name of Fresh", "Gone"}));
  ASSERT_EQ(prompter.asked.size(), 2u);
  EXPECT_EQ(prompter.asked[0].text, "Internal error: could not add Name of Fresh to this project.");
  EXPECT_EQ(prompter.asked[0].icon, PromptIcon::Information);
}

// An imported item passes the value gate like an added one: a value the
// project file cannot hold is clamped and told, and an item that cannot be
// clamped is refused with the reason; the project still saves.
TEST_F(ImportFixture, ValuesPastTheFileAreClampedAndAnItemThatCannotBeIsRefused) {
  FamilyTable& from = incoming.Table(1);
  // The Fresh record is edited in place in the source, through the slot its import row names.
  ItemRecord& fresh = from.Items[static_cast<std::size_t>(RowOf(ImportRows(incoming), 1, "Fresh").slot)];
  fresh.SetParm(34, 300);  // an explosion size above a byte, as an older file may give
  ItemRecord broken = Rec(1, "Broken", 1);
  broken.Name = "two\nlines";
  // The new record goes to the next slot, and listing that slot number (SlotCount after the push)
  // makes the record offerable as an import row.
  from.Items.push_back(broken);
  from.IndexList.push_back(static_cast<std::int16_t>(from.SlotCount()));

  const ImportOutcome out = ImportItems(project, incoming, Chosen({{1, "Fresh"}, {1, "Broken"}}), prompter, clock);
  EXPECT_EQ(out.imported, 1);
  EXPECT_EQ(out.failed, (std::vector<std::string>{"two\nlines"}));
  // The gate keeps one finding per problem item: the clamp of Fresh first, then Broken's finding,
  // which cannot be clamped.
  ASSERT_EQ(out.gate.size(), 2u);
  EXPECT_EQ(DescribeClamp(out.gate[0]),
            "weapon Fresh: explosion size 300 is outside what a project file keeps (0 to 255); stored as 255");
  EXPECT_FALSE(out.gate[1].clampable);
  // Only the refusal is shown as a message; the clamp is only recorded in the outcome.
  ASSERT_EQ(prompter.asked.size(), 1u);
  EXPECT_EQ(prompter.asked[0].text, "Could not add two\nlines to this project: " + DescribeFinding(out.gate[1]) + ".");
  // Fresh is still listed last with its Parm 1 of 9; only the out-of-range value was changed.
  EXPECT_EQ(Listed(project.Data, 1).back(), (std::pair<std::string, int>{"Fresh", 9}));

  TempDir dir;
  EXPECT_EQ(SaveProject(project, dir.path() / "imported.wew", prompter), 1) << "the save never fails on it";
}

TEST(ImportRows, FamiliesOneToEightThenPropulsionsAndTemplatesInSlotOrder) {
  DataSet d = SmallStandard();
  // Clearing the ID frees slot 2, so ImportRows offers no row for it. Listing slot 3 makes Std1_3
  // the second row, with listed set.
  d.Table(1).Items[2].ID.clear();  // a free slot
  d.Table(1).IndexList.push_back(3);
  const std::vector<ImportRow> rows = ImportRows(d);
  std::vector<int> families;
  for (const auto& r : rows) {
    if (families.empty() || families.back() != r.family) families.push_back(r.family);
  }
  // Family 10 gives no rows from SmallStandard; the run of families jumps from 9 to 11.
  EXPECT_EQ(families, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 11}));
  // The ImportRow fields are checked in declaration order. The last two fields are false for an
  // unlisted default.
  ASSERT_EQ(rows.size(), 29u);
  EXPECT_EQ(rows[0], (ImportRow{1, 1, "Std1_1", "Name of Std1_1", "Wp1", "001", "01", 1, false, false}));
  EXPECT_EQ(rows[1].id, "Std1_3");
  EXPECT_TRUE(rows[1].listed);
  EXPECT_EQ(rows.back().key, "Ut3");
  EXPECT_EQ(rows.back().familyText, "11");
}

struct CopyIdCase {
  // The IDs already in the table, the ID asked for, and the ID FreeCopyId must return.
  std::vector<std::string> ids;
  const char* wanted;
  const char* expected;
};

class FreeCopyIdTest : public ::testing::TestWithParam<CopyIdCase> {};

TEST_P(FreeCopyIdTest, FirstSuffixNoItemHas) {
  FamilyTable t;
  for (const auto& id : GetParam().ids) t.Items.push_back(Rec(1, id));
  // Any item in the table blocks its ID, wherever it sits.
  EXPECT_EQ(FreeCopyId(t, GetParam().wanted), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FreeCopyIdTest,
                         ::testing::Values(CopyIdCase{{"A", "B"}, "C", "C"}, CopyIdCase{{"A", "B"}, "A", "A-2"},
                                           CopyIdCase{{"A", "A-2", "A-3"}, "A", "A-4"},
                                           CopyIdCase{{"A", "A-3"}, "A", "A-2"},
                                           CopyIdCase{{"A-2", "A"}, "A-2", "A-2-2"}));

}  // namespace
}  // namespace qlmw
