/*
 * Tests the checks a compile makes on names before anything is packed. Tables of cases drive the
 * single-name predicates (mod file names, mod names, model entries, WRF template lines). Check is
 * run on a CompileInput built from the small standard data set and a project on it, and the tests
 * count the problems it returns and check their order. Template lines that pass are also written
 * by WrfListWriter and read back by WrfListReader.
 */
#include <gtest/gtest.h>

#include "base/NativePath.h"
#include "base/TextFile.h"
#include "compile/CompileNameRules.h"
#include "compile/WrfListReader.h"
#include "compile/WrfListWriter.h"
#include "CompileTestData.h"

namespace qlmw {
namespace {

// Cases cover path steps and separators, a drive prefix, quotes, wildcards, a control byte, the
// empty name, an "_old" ending in any case, a trailing ".exe", and non-ASCII letters in both
// Windows-1252 and UTF-8 bytes.
TEST(CompileNameRulesTest, ModFileNames) {
  struct {
    const char* name;
    bool ok;
  } cases[] = {{"WeaponMod.wdg", true}, {"tanks.QLW", true},     {"My Mod.wdg", true},   {".wdg", false},
               {"mod.zip", false},      {"../evil.wdg", false},  {"a/b.wdg", false},     {"a\\b.wdg", false},
               {"C:x.wdg", false},      {"\"q\".wdg", false},    {"*.wdg", false},       {"", false},
               {"WeaponMod_old.wdg", false}, {"WEAPONMOD_OLD.WDG", false}, {"bell\a.wdg", false},
               // Letters beyond ASCII, as the project stores them (Windows-1252)
               // and as older qlmwc versions did (UTF-8).
               {"Caf\xE9 Mod.wdg", true}, {"Caf\xC3\xA9 Mod.wdg", true}, {"\xD0\x9C\xD0\xBE\xD0\xB4.qlw", true},
               {"..\xE9/evil.wdg", false}, {"\xE9\\..\\x.wdg", false}, {"Caf\xE9.exe", false},
               {"Caf\xC3\xA9.wdg.exe", false}, {"\xE9?.wdg", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(CompileNameRules::IsModFileName(c.name), c.ok) << c.name;
    // The archive is named by the stored name read as UTF-8 text; the rules
    // must judge that text as they judge the stored bytes.
    EXPECT_EQ(CompileNameRules::IsModFileName(StoredFileNameUtf8(c.name)), c.ok) << c.name;
  }
}

// The length limit falls between "ABCDEFGHIJKLMNOP" (16 letters, accepted) and the same plus "Q"
// (17, refused). A leading hyphen and byte 0xE9 pass; a space, quote, apostrophe, tab and byte
// 0xA0 do not.
TEST(CompileNameRulesTest, ModNames) {
  struct {
    const char* name;
    bool ok;
  } cases[] = {{"MyMod", true},           {"A", true},           {"ABCDEFGHIJKLMNOP", true},
               {"ABCDEFGHIJKLMNOPQ", false}, {"", false},       {"My Mod", false},
               {"My\"Mod", false},        {"It's", false},       {"tab\there", false},
               {"-x", true},              {"caf\xE9", true},     {"nbsp\xA0", false}};
  for (const auto& c : cases) EXPECT_EQ(CompileNameRules::IsModName(c.name), c.ok) << c.name;
}

// The mod's own name has the options page's limit of 13; names of other
// archives keep the header's 16.
TEST(CompileNameRulesTest, TheModsOwnNameIsLimitedTo13) {
  // The base and corequisite names are exactly 16 characters and pass in both calls, so the single
  // problem in the second call can only come from ModName: "ThirteenChars" has 13 letters,
  // "FourteenCharss" 14.
  DataSet d = test::SmallStandard();
  Project p = test::ProjectOn(d);
  CompileInput in;
  in.project = &p;
  in.standardData = &d;
  in.baseArchives = {{"quarsel.wdg", "SixteenCharsBase", 0}};
  p.ModOptions.Corequisites = {{"t.wdg", "SixteenCharsCore", 1}};
  p.ModOptions.ModName = "ThirteenChars";
  EXPECT_TRUE(CompileNameRules::Check(in).empty());
  p.ModOptions.ModName = "FourteenCharss";
  auto problems = CompileNameRules::Check(in);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("1 to 13"), std::string::npos) << problems[0];
  EXPECT_TRUE(CompileNameRules::IsModName("FourteenCharss"));
  EXPECT_FALSE(CompileNameRules::IsOwnModName("FourteenCharss"));
}

// Entries may use either separator, wildcards and an upper-case extension. Refused are ".." steps
// (even after a folder), leading separators, drive prefixes, a doubled backslash, a "." step,
// quotes and the empty entry.
TEST(CompileNameRulesTest, ModelEntries) {
  struct {
    const char* entry;
    bool ok;
  } cases[] = {{"*.pie", true},         {"models\\Gun.pie", true}, {"models/sub/*.PIE", true},
               {"..\\x.pie", false},    {"models\\..\\..\\x.pie", false}, {"\\abs.pie", false},
               {"/etc/x.pie", false},   {"C:\\x.pie", false},      {"a\\\\b.pie", false},
               {"", false},             {"q\"uote.pie", false},    {"a\\.\\b.pie", false}};
  for (const auto& c : cases) EXPECT_EQ(CompileNameRules::IsModelEntry(c.entry), c.ok) << c.entry;
}

TEST(CompileNameRulesTest, CheckListsEveryProblem) {
  DataSet d = test::SmallStandard();
  Project p = test::ProjectOn(d);
  CompileInput in;
  in.project = &p;
  in.standardData = &d;
  in.baseArchives = {{"quarsel.wdg", "QuarselCore", 0}};
  in.usedWrfs = {{"S", "stats.wrf", {}}, {"L", "lev*T.wrf", {}}};
  // A clean input returns no problems, so each of the six problems below comes from one of the
  // faults added after this.
  EXPECT_TRUE(CompileNameRules::Check(in).empty());

  p.ModOptions.FileName = "../x.wdg";
  p.ModOptions.ModName = "two words";
  p.ModOptions.Corequisites = {{"t.wdg", "ok", 1}, {"u.wdg", "bad\"name", 2}};
  p.ModOptions.ModelFiles = {"ok.pie", "..\\up.pie"};
  in.baseArchives.push_back({"b.wdg", "", 0});
  in.usedWrfs.push_back({"Bad", "../x*T.wrf", {}});
  auto problems = CompileNameRules::Check(in);
  // Problems come in a fixed order: file name, mod name, base archive (the one added with an empty
  // name), corequisite, model file, WRF. The WRF problem shows "../x*T.wrf" with *T given as level
  // 1, which is why the search is for "../x1.wrf".
  ASSERT_EQ(problems.size(), 6u);
  EXPECT_NE(problems[0].find("../x.wdg"), std::string::npos);
  EXPECT_NE(problems[1].find("two words"), std::string::npos);
  EXPECT_NE(problems[2].find("base archive"), std::string::npos);
  EXPECT_NE(problems[3].find("bad\"name"), std::string::npos);
  EXPECT_NE(problems[4].find("..\\up.pie"), std::string::npos);
  EXPECT_NE(problems[5].find("../x1.wrf"), std::string::npos);
}

// A template line either writes list lines the packer reads back, or the
// compile refuses the standard naming the line; nothing is dropped unseen.
TEST(CompileNameRulesTest, WrfTemplateLines) {
  // Each case gives a template line, the WRF name it belongs to, and whether it is accepted. The
  // part before the first colon must be one word with no space, tab or quote. Text after a second
  // colon is allowed. An empty or blank name after the colon is refused.
  struct {
    const char* line;
    const char* wrf;
    bool ok;
  } cases[] = {{"SWEAPONS:Weapons.txt", "stats.wrf", true},
               {"SCRIPT(AE):auto.slo", "stats.wrf", true},
               {"TEXT:res*T.txt", "msg*T.wrf", true},
               {"TEXT:a?T.txt", "msg?T.wrf", true},
               {"TEXT:My File.txt:ignored", "stats.wrf", true},
               {"FOLDER:", "stats.wrf", true},
               {"FOLDER:stats\\sub dir", "stats.wrf", true},
               {"**:", "stats.wrf", true},
               {"*AC:", "stats.wrf", true},
               {"*T:12", "l*T.wrf", true},
               {"*AE:\"", "stats.wrf", true},
               {"TEXT:", "stats.wrf", false},
               {"TEXT:   ", "stats.wrf", false},
               {"TEXT", "stats.wrf", false},
               {"TEXT:?T", "l?T.wrf", false},  // nothing at level 1
               {"TEXT:*T", "stats.wrf", false},  // nothing at level 0
               {":name.txt", "stats.wrf", false},
               {"(AE):name.txt", "stats.wrf", false},
               {"TWO WORDS:name.txt", "stats.wrf", false},
               {"TAB\tTYPE:name.txt", "stats.wrf", false},
               {"Q\"T:name.txt", "stats.wrf", false},
               {"TEXT:say \"hi\".txt", "stats.wrf", false},
               {"TEXT:bell\a.txt", "stats.wrf", false},
               {"FOLDER:\"stats\"", "stats.wrf", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(CompileNameRules::IsWrfTemplateLine(c.line, c.wrf), c.ok) << c.line;
    if (!c.ok) continue;
    // Each accepted line is built, followed by "TEXT:after.txt", under all eight AutoCompleteMask
    // values 0 to 7. Every WRF file the writer returns must read back with an empty Error.
    for (int mask = 0; mask < 8; ++mask) {
      WrfListOptions options;
      options.AutoCompleteMask = static_cast<std::uint16_t>(mask);
      for (const WrfListFile& f : WrfListWriter::Build({{"T", c.wrf, {c.line, "TEXT:after.txt"}}}, options)) {
        const WrfListReading reading = WrfListReader::Read(SplitLines(f.Bytes));
        EXPECT_EQ(reading.Error, "") << c.line << " in " << f.Name << ":\n" << f.Bytes;
      }
    }
  }

  DataSet d = test::SmallStandard();
  Project p = test::ProjectOn(d);
  CompileInput in;
  in.project = &p;
  in.standardData = &d;
  in.baseArchives = {{"quarsel.wdg", "QuarselCore", 0}};
  // Only the third line of the "Stats" list is bad. The one problem names the list and quotes the
  // whole line, inner quotes included.
  in.usedWrfs = {{"Stats", "stats.wrf", {"FOLDER:stats", "TEXT:Weapons.txt", "TEXT:say \"hi\".txt"}}};
  const auto problems = CompileNameRules::Check(in);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("\"Stats\" holds the line \"TEXT:say \"hi\".txt\""), std::string::npos) << problems[0];
}

}  // namespace
}  // namespace qlmw
