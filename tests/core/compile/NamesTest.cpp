/*
 * Covers the component names file end to end. NamesWriter::Build turns a data set into sectioned
 * text, and Write decides from the project's list whether Names.txt is produced and reports
 * progress. NamesReader finds each item's name in such text and applies it to a family table,
 * prompting once about missing names and logging them to Log.Txt after Yes.
 */
#include <gtest/gtest.h>

#include "base/AtomicFile.h"
#include "base/TextFile.h"
#include "compile/NamesReader.h"
#include "compile/NamesWriter.h"
#include "compile/TextChecklist.h"
#include "CompileFakes.h"
#include "CompileTestData.h"
#include "TempFolder.h"

namespace qlmw {
namespace {

using test::AddSlot;
using test::Item;

// Sections follow a fixed family order, so sensors come before ECMs and trucks before repairs,
// though the ECM and repair were added earlier.
TEST(NamesWriterTest, GoldenBytesWithSectionsDuplicatesQuotesAndExclusions) {
  DataSet d;
  AddSlot(d, Family::Weapons, Item(1, "ZNULLWEAPON", "*Null*"));
  AddSlot(d, Family::Weapons, Item(1, "Bolt", "Bolt \"Mk1\""));
  ItemRecord hidden = Item(1, "Hidden", "Not in the mod");
  hidden.Excluded = kByteTrue;
  AddSlot(d, Family::Weapons, hidden);
  AddSlot(d, Family::ECMs, Item(3, "Jam", "Jammer"));
  AddSlot(d, Family::Sensors, Item(2, "Eye", "Eye"));
  AddSlot(d, Family::Repairs, Item(4, "Fix", "Fixer"));
  AddSlot(d, Family::Trucks, Item(5, "Spade", "Spade"));
  AddSlot(d, Family::Structures, Item(7, "Bolt", "Bolt Tower"));  // same ID as a weapon
  AddSlot(d, Family::Functions, Item(10, "Fn", "never named"));

  // The excluded weapon and the function are absent, and the shared ID Bolt appears once, in the
  // weapons section but with the structure's name; the structures section stays empty and Bolt
  // "Mk1" appears nowhere.
  std::string expected =
      "\r\n\r\n// Weapons"
      "\r\nZNULLWEAPON\t\t\"*Null*\""
      "\r\nBolt\t\t\"Bolt Tower\""
      "\r\n\r\n// Commander systems"
      "\r\n\r\n// Sensors & ECM's"
      "\r\nEye\t\t\"Eye\""
      "\r\nJam\t\t\"Jammer\""
      "\r\n\r\n// Trucks & Repair Turrets"
      "\r\nSpade\t\t\"Spade\""
      "\r\nFix\t\t\"Fixer\""
      "\r\n\r\n// Chassis types\r\n\r\n// Propulsions\r\n\r\n// Unit Templates\r\n\r\n// Research"
      "\r\n\r\n// Structures"
      "\r\n\r\n// Feature types";
  EXPECT_EQ(NamesWriter::Build(d), expected);
}

TEST(NamesWriterTest, WritesOnlyWhenANamedFamilyIsCustomised) {
  DataSet d = test::SmallStandard();
  AddSlot(d, Family::Functions, Item(10, "Fn", "F"));
  Project p = test::ProjectOn(d);
  CompileInput in;
  in.project = &p;
  in.standardData = &d;
  TextChecklist checklist;
  CompileProgress progress(&checklist);
  StatsOutput out;
  // Listing a function touches no named family, so no file is produced; the same out then gets
  // Names.txt once a structure is listed.
  test::List(p, Family::Functions, 1);
  ASSERT_FALSE(NamesWriter().Write(in, progress, out).Failed());
  EXPECT_TRUE(out.Files.empty());
  test::List(p, Family::Structures, 1);
  ASSERT_FALSE(NamesWriter().Write(in, progress, out).Failed());
  ASSERT_EQ(out.Files.size(), 1u);
  EXPECT_EQ(out.Files[0].Name, "Names.txt");
  EXPECT_EQ(progress.Step(), "CompileWDG: Feature Names");
  // One dot per family: ten sections, two of them with two families.
  EXPECT_EQ(checklist.Text(), "Compiling component names..." + std::string(12, '.') + "\r\ndone!");
}

// An ID matches only at the start of a line after a line break, followed by a tab or blank: the
// first line is not searched, Tabb does not match Tabby, and doubled apostrophes come back
// untouched.
TEST(NamesReaderTest, FindsNamesByTabOrBlankButNotOnTheFirstLine) {
  const std::string text = "First\t\t\"Not found\"\r\nTab\t\t\"With tab\"\r\nBlank \"With blank\"\r\n"
                           "Quote\t\t\"It''s\"\r\nTabby\t\t\"Longer\"";
  struct Case {
    const char* id;
    bool found;
    const char* name;
  } cases[] = {{"First", false, ""},      {"Tab", true, "With tab"}, {"Blank", true, "With blank"},
               {"Quote", true, "It''s"},  {"Tabb", false, ""},       {"Tabby", true, "Longer"}};
  for (const auto& c : cases) {
    std::string name;
    EXPECT_EQ(NamesReader::FindName(text, c.id, name), c.found) << c.id;
    if (c.found) {
      EXPECT_EQ(name, c.name) << c.id;
    }
  }
}

TEST(NamesReaderTest, WriteThenReadGivesTheNamesBackWithApostrophesForQuotes) {
  DataSet d = test::SmallStandard();
  std::string text = NamesWriter::Build(d);
  FamilyTable structures = d.Table(Family::Structures);
  structures.Items[1].Name = "changed";
  test::RecordingPrompter prompter;
  NamesReader(prompter, "/nowhere").ApplyText(structures, text, "Names.txt");
  // Every ID was found, so nothing is asked, and the name read back uses doubled apostrophes.
  EXPECT_EQ(structures.Items[1].Name, "Hardpoint ''Wall''");
  EXPECT_TRUE(prompter.asked.empty());
}

TEST(NamesReaderTest, MissingNamesAreLoggedAfterYesAndNotAskedAgainAfterNo) {
  test::TempFolder dir;
  dir.Put("Names.txt", "\r\nKnown\t\t\"Known name\"");
  // The table already holds slot 0, so Gone1, Known and Gone2 land at indexes 1 to 3.
  FamilyTable t;
  t.Items.push_back(Item(1, "Gone1", "old1"));
  t.Items.push_back(Item(1, "Known", "old"));
  t.Items.push_back(Item(1, "Gone2", "old2"));

  test::RecordingPrompter yes;
  yes.answers = {PromptAnswer::Yes};
  NamesReader(yes, dir.Path()).Apply(t, dir.Path() / "Names.txt");
  ASSERT_EQ(yes.asked.size(), 1u);
  // Only the first missing ID prompts; after Yes, Gone1 keeps its old name and both missing IDs go
  // to Log.Txt in the reader's folder, each padded to ten characters.
  EXPECT_EQ(yes.asked[0].text, "Internal error: unable to locate name for Gone1 .  Suppress further errors and log them to Log.Txt ?");
  EXPECT_EQ(yes.asked[0].buttons, PromptButtons::YesNo);
  EXPECT_EQ(t.Items[1].Name, "old1");
  EXPECT_EQ(t.Items[2].Name, "Known name");
  std::string log;
  ASSERT_TRUE(ReadFileBytes(dir.Path() / "Log.Txt", log));
  EXPECT_EQ(log, "QLMW Log Report - Names.Txt processing\r\n\r\nFile = " + (dir.Path() / "Names.txt").string() +
                     "\r\n\r\nThe following item names were not found:\r\nGone1     \r\nGone2     \r\n");

  // No still costs one prompt but writes no log; a missing file or an empty path asks nothing.
  std::filesystem::remove(dir.Path() / "Log.Txt");
  test::RecordingPrompter no;
  no.answers = {PromptAnswer::No};
  NamesReader(no, dir.Path()).Apply(t, dir.Path() / "Names.txt");
  EXPECT_EQ(no.asked.size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "Log.Txt"));

  test::RecordingPrompter none;
  NamesReader(none, dir.Path()).Apply(t, dir.Path() / "Absent.txt");
  NamesReader(none, dir.Path()).Apply(t, "");
  EXPECT_TRUE(none.asked.empty());
}

}  // namespace
}  // namespace qlmw
