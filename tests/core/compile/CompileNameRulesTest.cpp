#include <gtest/gtest.h>

#include "compile/CompileNameRules.h"
#include "CompileTestData.h"

namespace qlmw {
namespace {

TEST(CompileNameRulesTest, ModFileNames) {
  struct {
    const char* name;
    bool ok;
  } cases[] = {{"WeaponMod.wdg", true}, {"tanks.QLW", true},     {"My Mod.wdg", true},   {".wdg", false},
               {"mod.zip", false},      {"../evil.wdg", false},  {"a/b.wdg", false},     {"a\\b.wdg", false},
               {"C:x.wdg", false},      {"\"q\".wdg", false},    {"*.wdg", false},       {"", false},
               {"WeaponMod_old.wdg", false}, {"WEAPONMOD_OLD.WDG", false}, {"bell\a.wdg", false}};
  for (const auto& c : cases) EXPECT_EQ(CompileNameRules::IsModFileName(c.name), c.ok) << c.name;
}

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
  EXPECT_TRUE(CompileNameRules::Check(in).empty());

  p.ModOptions.FileName = "../x.wdg";
  p.ModOptions.ModName = "two words";
  p.ModOptions.Corequisites = {{"t.wdg", "ok", 1}, {"u.wdg", "bad\"name", 2}};
  p.ModOptions.ModelFiles = {"ok.pie", "..\\up.pie"};
  in.baseArchives.push_back({"b.wdg", "", 0});
  in.usedWrfs.push_back({"Bad", "../x*T.wrf", {}});
  auto problems = CompileNameRules::Check(in);
  ASSERT_EQ(problems.size(), 6u);
  EXPECT_NE(problems[0].find("../x.wdg"), std::string::npos);
  EXPECT_NE(problems[1].find("two words"), std::string::npos);
  EXPECT_NE(problems[2].find("base archive"), std::string::npos);
  EXPECT_NE(problems[3].find("bad\"name"), std::string::npos);
  EXPECT_NE(problems[4].find("..\\up.pie"), std::string::npos);
  EXPECT_NE(problems[5].find("../x1.wrf"), std::string::npos);
}

}  // namespace
}  // namespace qlmw
