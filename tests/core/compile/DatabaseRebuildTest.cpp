// The source-file prompt and the reader runs of the database rebuild.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>

#include "base/TempDir.h"
#include "compile/BodyStats.h"
#include "compile/DatabaseRebuild.h"
#include "compile/FunctionsStats.h"
#include "compile/UncarriedFields.h"
#include "compile/ResourcePrompt.h"
#include "compile/StatsLine.h"
#include "compile/WeaponsStats.h"
#include "base/CaptureLogSink.h"
#include "databases/StandardLoader.h"
#include "model/ItemOps.h"
#include "support/FakePrompter.h"

namespace qlmw {
namespace {

namespace fs = std::filesystem;

// One name-matching case: the file name on disk, the name the reader wants, and whether they
// should match.
struct NameCase {
  const char* file;
  const char* wanted;
  bool matches;
};
// Lets gtest print a case as "file for wanted" when a parameterised test fails.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.file << " for " << c.wanted; }

class ResourceNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(ResourceNameTest, MatchesByNameInAnyCaseOrByEnding) {
  EXPECT_EQ(MatchesResourceName(GetParam().file, GetParam().wanted), GetParam().matches)
      << GetParam().file << " for " << GetParam().wanted;
}

// A wanted name that starts with '*' matches any file ending in the rest, so "camp1multilim.vlo"
// matches "*multilim.vlo". Otherwise only the whole name matches, in any case, so "MyWeapons.txt"
// and "Weapons2.txt" miss "Weapons.txt".
INSTANTIATE_TEST_SUITE_P(Names, ResourceNameTest,
                         ::testing::Values(NameCase{"Weapons.txt", "Weapons.txt", true},
                                           NameCase{"weapons.TXT", "Weapons.txt", true},
                                           NameCase{"Weapons2.txt", "Weapons.txt", false},
                                           NameCase{"MyWeapons.txt", "Weapons.txt", false},
                                           NameCase{"multilim.vlo", "*multilim.vlo", true},
                                           NameCase{"camp1multilim.vlo", "*multilim.vlo", true},
                                           NameCase{"multilim.slo", "*multilim.vlo", false}));

using CountingPrompter = test::FakePrompter;

class ResourcePromptTest : public ::testing::Test {
 protected:
  // Four one-line files share one stats folder: "weaponsounds.TXT" has unusual case, and
  // "Weapons2.txt" is a near miss for "Weapons.txt".
  void SetUp() override {
    fs::create_directories(dir.path() / "stats");
    for (const char* n : {"Weapons.txt", "weaponsounds.TXT", "Names.txt", "Weapons2.txt"}) {
      std::ofstream(dir.path() / "stats" / n) << "x\n";
    }
  }
  ResourcePrompt Make() {
    return ResourcePrompt(
        prompter,
        [this](const std::string& title, const fs::path&, const std::string&) -> std::optional<fs::path> {
          titles.push_back(title);
          if (choices.empty()) return std::nullopt;
          fs::path p = choices.front();
          choices.pop_front();
          return p;
        },
        dir.path());
  }

  TempDir dir;
  CountingPrompter prompter;
  std::deque<fs::path> choices;
  std::vector<std::string> titles;
};

// Only the first Get opens the message and the dialog. The other two names are found, in any case,
// in the folder of the chosen file, so "WeaponSounds.txt" comes back as "weaponsounds.TXT" and
// each record holds one entry.
TEST_F(ResourcePromptTest, AsksOnceForAFamilyWhoseFilesShareAFolder) {
  ResourcePrompt files = Make();
  choices.push_back(dir.path() / "stats" / "Weapons.txt");
  EXPECT_EQ(files.Get(true, "Weapons.txt"), dir.path() / "stats" / "Weapons.txt");
  EXPECT_EQ(files.Get(false, "WeaponSounds.txt"), dir.path() / "stats" / "weaponsounds.TXT");
  EXPECT_EQ(files.Get(false, "Names.txt"), dir.path() / "stats" / "Names.txt");
  EXPECT_EQ(titles, (std::vector<std::string>{"Import Weapons.txt data"}));
  ASSERT_EQ(prompter.asked.size(), 1u);
  EXPECT_EQ(prompter.LastText(), "Please locate the \"Weapons.txt\" source file.");
}

// Choosing "Weapons2.txt" when "Weapons.txt" is wanted is not accepted: the message and dialog
// come again, and the second choice is returned.
TEST_F(ResourcePromptTest, AFileOfAnotherNameBringsTheBoxAndTheDialogBack) {
  ResourcePrompt files = Make();
  choices = {dir.path() / "stats" / "Weapons2.txt", dir.path() / "stats" / "Weapons.txt"};
  EXPECT_EQ(files.Get(true, "Weapons.txt"), dir.path() / "stats" / "Weapons.txt");
  EXPECT_EQ(prompter.asked.size(), 2u);
  EXPECT_EQ(titles.size(), 2u);
}

// No choice is queued, so the first Get is cancelled and returns nothing. The empty name also
// returns nothing without opening the dialog, so titles stays at one.
TEST_F(ResourcePromptTest, ACancelGivesNothingAndAnEmptyNameAsksNothing) {
  ResourcePrompt files = Make();
  EXPECT_FALSE(files.Get(false, "Missing.txt"));
  EXPECT_EQ(titles.size(), 1u);
  EXPECT_FALSE(files.Get(true, ""));
  EXPECT_EQ(titles.size(), 1u);
}

// The locate callback never finds anything. Run fails naming Weapons.txt, asks for no other file,
// and leaves data equal to the copy taken before the run.
TEST(DatabaseRebuildTest, AMissingRequiredFileLeavesTheDataAsItWas) {
  const RebuildEntry* weapons = DatabaseRebuild::Entry(0);
  ASSERT_NE(weapons, nullptr);
  ASSERT_NE(weapons->Reader, nullptr);
  DataSet data;
  ItemRecord w;
  w.ID = "KEEP";
  data.Table(Family::Weapons).Items.push_back(w);
  const DataSet before = data;
  StatsReadEnv env;
  std::vector<std::string> asked;
  const StatsReadResult r = DatabaseRebuild::Run(
      *weapons->Reader, data,
      [&](std::string_view name, bool) -> std::optional<fs::path> {
        asked.emplace_back(name);
        return std::nullopt;
      },
      env);
  EXPECT_FALSE(r.Ok());
  EXPECT_EQ(r.File, "Weapons.txt");
  EXPECT_EQ(asked, (std::vector<std::string>{"Weapons.txt"}));
  EXPECT_TRUE(data == before);
}

// A weapon whose ID only begins with the null weapon's is an ordinary
// weapon: it must not take the null weapon's slot.
TEST(DatabaseRebuildTest, OnlyTheWholeNullIdFillsTheNullSlot) {
  CaptureLogSink quiet;
  Standard sample;
  ASSERT_EQ(LoadStandard(QLMW_DATA_DIR, "Sample.sdb", false, sample), kLoadOk);
  DataSet data = sample.Data;
  FamilyTable& weapons = data.Table(Family::Weapons);
  // The lookalike copies slot 2's fields but has ID "ZNULLWEAPON2", and it is written ahead of
  // every slot. A prefix match on the null ID would put it in slot 1. Instead slot 1 keeps
  // "ZNULLWEAPON", the lookalike takes slot 2, and the table grows by exactly one slot.
  ItemRecord lookalike = weapons.Items[2];
  lookalike.ID = "ZNULLWEAPON2";
  std::string text;
  auto add = [&](const ItemRecord& r) {
    std::string line;
    ASSERT_FALSE(StatsLine::Write(WeaponsStats::WeaponsFile(), StatsRow{r, &data, &data.Warheads}, line).Failed()) << r.ID;
    text += line + "\r\n";
  };
  add(lookalike);
  for (int slot = 1; slot <= weapons.SlotCount(); ++slot) add(weapons.Items[static_cast<std::size_t>(slot)]);
  TempDir dir;
  std::ofstream(dir.path() / "Weapons.txt", std::ios::binary) << text;
  // WeaponSounds.txt is written empty beside Weapons.txt so that FindResourceFile can find it too.
  std::ofstream(dir.path() / "WeaponSounds.txt", std::ios::binary) << "";
  StatsReadEnv env;
  const StatsReadResult r = DatabaseRebuild::Run(
      *DatabaseRebuild::Entry(0)->Reader, data,
      [&](std::string_view name, bool) { return FindResourceFile(dir.path(), name); }, env);
  ASSERT_TRUE(r.Ok()) << r.Message;
  EXPECT_EQ(weapons.Items[1].ID, "ZNULLWEAPON");
  EXPECT_EQ(weapons.Items[2].ID, "ZNULLWEAPON2");
  EXPECT_EQ(weapons.SlotCount(), sample.Data.Table(Family::Weapons).SlotCount() + 1);
}

// Entry 2 is the structures entry. Its file list must keep this order. Upgrades.txt (index 5) is
// taken only from beside the other files, and the two limit scripts are optional.
TEST(DatabaseRebuildTest, StructuresAskForTheLimitsScriptLast) {
  const StatsReaderDesc& reader = *DatabaseRebuild::Entry(2)->Reader;
  std::vector<std::string> names;
  for (const StatsWantedFile& f : reader.Files) names.emplace_back(f.Name);
  EXPECT_EQ(names, (std::vector<std::string>{"Structures.txt", "StructureWeapons.txt", "StructureFunctions.txt",
                                             "Names.txt", "Functions.txt", "Upgrades.txt", "*multilim.vlo",
                                             "multilim.slo"}));
  EXPECT_TRUE(reader.Files[5].OnlyBeside);
  EXPECT_FALSE(reader.Files[6].Required);
  EXPECT_FALSE(reader.Files[7].Required);
}

// Entries 1, 8, 10 and 11 have no reader, and 14 is past the end. ECMs share entry 7 and trucks
// share entry 9.
TEST(DatabaseRebuildTest, EntriesWithoutAReaderAndEitherMemberOfAPair) {
  for (int index : {1, 8, 10, 11}) EXPECT_EQ(DatabaseRebuild::Entry(index)->Reader, nullptr) << index;
  EXPECT_EQ(DatabaseRebuild::Entry(14), nullptr);
  EXPECT_EQ(DatabaseRebuild::EntryOfFamily(static_cast<int>(Family::ECMs)), DatabaseRebuild::Entry(7));
  EXPECT_EQ(DatabaseRebuild::EntryOfFamily(static_cast<int>(Family::Trucks)), DatabaseRebuild::Entry(9));
  // The entry of the family's own files comes first; commanders come with
  // the weapons, for what the component enabler says of them.
  EXPECT_EQ(DatabaseRebuild::EntryOfFamily(static_cast<int>(Family::Messages)), DatabaseRebuild::ResearchEntry(3));
  EXPECT_EQ(DatabaseRebuild::EntryOfFamily(static_cast<int>(Family::Research)), DatabaseRebuild::ResearchEntry(0));
  EXPECT_EQ(DatabaseRebuild::EntryOfFamily(static_cast<int>(Family::Commanders)), DatabaseRebuild::Entry(0));
}

// The lambda gives each entry's position in EveryEntry. Structures (2) and templates (6) must come
// after entries 7 and 9, functions (12) before structures, and research entry 0 last. Every listed
// entry has a reader.
TEST(DatabaseRebuildTest, EveryEntryReadsTheSystemsBeforeWhatLooksThemUp) {
  const std::vector<const RebuildEntry*> all = DatabaseRebuild::EveryEntry();
  const auto at = [&](const RebuildEntry* e) { return std::find(all.begin(), all.end(), e) - all.begin(); };
  for (const RebuildEntry* user : {DatabaseRebuild::Entry(2), DatabaseRebuild::Entry(6)}) {  // structures, templates
    EXPECT_LT(at(DatabaseRebuild::Entry(7)), at(user)) << user->Entry;                     // sensors and ECMs
    EXPECT_LT(at(DatabaseRebuild::Entry(9)), at(user)) << user->Entry;                     // repair systems
  }
  EXPECT_LT(at(DatabaseRebuild::Entry(12)), at(DatabaseRebuild::Entry(2)));  // functions before structures
  EXPECT_EQ(all.back(), DatabaseRebuild::ResearchEntry(0));
  for (const RebuildEntry* e : all) EXPECT_NE(e->Reader, nullptr);
}

// Files a mod has only for some settings are taken from beside the others
// and never asked for: the prompt would otherwise come up for each one.
TEST(DatabaseRebuildTest, FilesBesideTheOthersAreTakenWithoutAsking) {
  // Functions.txt is found through the callback. "upgrades.TXT" is picked up from the same folder
  // in any case and never goes through the callback, so asked holds one name. The upgrade ends in
  // slot 2 with its "30" in Stri(1).
  TempDir dir;
  std::ofstream(dir.path() / "Functions.txt", std::ios::binary) << "Research,QF-Lab,20\r\n";
  std::ofstream(dir.path() / "upgrades.TXT", std::ios::binary) << "Research Upgrade,QF-Boost,30\r\n";
  DataSet data;
  StatsReadEnv env;
  std::vector<std::string> asked;
  const auto locate = [&](std::string_view name, bool) {
    asked.emplace_back(name);
    return FindResourceFile(dir.path(), name);
  };
  ASSERT_TRUE(DatabaseRebuild::Run(FunctionsStats::Reader(), data, locate, env).Ok());
  EXPECT_EQ(asked, (std::vector<std::string>{"Functions.txt"}));
  const FamilyTable& functions = data.Table(Family::Functions);
  ASSERT_EQ(functions.SlotCount(), 2);
  EXPECT_EQ(functions.Items[2].ID, "QF-Boost");
  EXPECT_EQ(functions.Items[2].Stri(1), "30");
}

// An entry applies the component enabler found beside its files to its own
// families, and keeps what the stats files cannot carry of the items it read.
TEST(DatabaseRebuildTest, AnEntryReadsTheEnablerBesideItsFilesAndKeepsWhatTheFilesCannotCarry) {
  // Body.txt is written from the sample's own chassis rows, so reading it back should give the
  // same values. AutoEnable.vlo lists the body "QB-Skiff" and the weapon "QW-Gatling". Entry 3
  // must set AutoEnable only on QB-Skiff and leave the weapons table equal to the sample's, even
  // though the enabler names a weapon.
  CaptureLogSink quiet;
  Standard sample;
  ASSERT_EQ(LoadStandard(QLMW_DATA_DIR, "Sample.sdb", false, sample), kLoadOk);
  DataSet data = sample.Data;
  const FamilyTable& chassis = data.Table(Family::Chassis);
  std::string text;
  for (int slot = 1; slot <= chassis.SlotCount(); ++slot) {
    std::string line;
    const ItemRecord& r = chassis.Items[static_cast<std::size_t>(slot)];
    ASSERT_FALSE(StatsLine::Write(BodyStats::BodyFile(), StatsRow{r, &data, &data.Warheads}, line).Failed()) << r.ID;
    text += line + "\r\n";
  }
  TempDir dir;
  std::ofstream(dir.path() / "Body.txt", std::ios::binary) << text;
  std::ofstream(dir.path() / "AutoEnable.vlo", std::ios::binary)
      << "run\r\n{\r\n  numBodys  INT  1\r\n  Bodys[0]  BODY  \"QB-Skiff\"\r\n"
         "  numWeps  INT  1\r\n  Weps[0]  WEAPON  \"QW-Gatling\"\r\n}\r\n";
  StatsReadEnv env;
  const StatsReadResult r = DatabaseRebuild::RunEntry(
      *DatabaseRebuild::Entry(3), data, [&](std::string_view name, bool) { return FindResourceFile(dir.path(), name); },
      env);
  ASSERT_TRUE(r.Ok()) << r.Message;
  for (int slot = 1; slot <= chassis.SlotCount(); ++slot) {
    const ItemRecord& got = chassis.Items[static_cast<std::size_t>(slot)];
    ItemRecord expected = sample.Data.Table(Family::Chassis).Items[static_cast<std::size_t>(slot)];
    if (expected.ID == "QB-Skiff") expected.AutoEnable = kByteTrue;
    // Hit points have no column in Body.txt: they stay as they were.
    EXPECT_TRUE(UncarriedFields::Same(got, expected)) << expected.ID;
  }
  // The weapons are not the entry's family.
  EXPECT_EQ(data.Table(Family::Weapons), sample.Data.Table(Family::Weapons));
}

}  // namespace
}  // namespace qlmw
