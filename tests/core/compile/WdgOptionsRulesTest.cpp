/*
 * Tests the rules behind the WDG options: the priority a mod needs to load above the base archives
 * and its corequisites, how the file name ending follows the active state, which picked archives
 * may become corequisites, and the limits on typed names and priorities. Each rule is a static
 * function of WdgOptionsRules. It works on a WdgOptions value and a list of base WdgRefs, plus,
 * for corequisites, a WdgHeader read from the picked file.
 */
#include <gtest/gtest.h>

#include "compile/WdgOptionsRules.h"

namespace qlmw {
namespace {

TEST(WdgOptionsRulesTest, RequiredPriority) {
  struct {
    std::int32_t own;
    std::vector<std::int32_t> base;
    std::vector<std::int32_t> coreqs;
    std::optional<std::int32_t> need;
  } cases[] = {{10, {0, 10}, {}, 11},  {11, {0, 10}, {}, std::nullopt}, {20, {0}, {35, 19}, 36},
               {500, {0}, {}, std::nullopt}, {0, {}, {}, std::nullopt}, {-5, {0}, {}, 1},
               {2147483647, {2147483647}, {}, 2147483647}};
  // The need is the lowest priority above every base and corequisite priority, or nullopt when the
  // own number already exceeds them or nothing is listed. Own 10 over base 10 needs 11, own 20
  // under a corequisite at 35 needs 36, and own -5 over base 0 needs 1. At the int32 maximum the
  // need stays 2147483647 instead of wrapping.
  for (const auto& c : cases) {
    WdgOptions o;
    o.Number = c.own;
    std::vector<WdgRef> base;
    for (auto p : c.base) base.push_back({"b.wdg", "B", p});
    for (auto p : c.coreqs) o.Corequisites.push_back({"c.wdg", "C", p});
    EXPECT_EQ(WdgOptionsRules::RequiredPriority(o, base), c.need) << c.own;
  }
  EXPECT_EQ(WdgOptionsRules::PriorityMessage(11),
            "You must assign a higher priority value (at least 11) before you can compile a WDG from your project data.");
}

TEST(WdgOptionsRulesTest, ActiveAndInactiveEndings) {
  struct {
    const char* name;
    bool active;
    const char* result;
  } cases[] = {{"Mod.wdg", false, "Mod.qlw"},  {"Mod", false, "Mod.qlw"},      {"Mod.qlw", false, "Mod.qlw"},
               {"Mod.qlw", true, "Mod.wdg"},   {"Mod", true, "Mod.wdg"},       {"Mod.WDG", true, "Mod.WDG"},
               {"A.qlw.bak", true, "A.wdg"}};
  // An inactive archive ends in .qlw and an active one in .wdg; a name already ending right keeps
  // its spelling, as Mod.WDG shows, and A.qlw.bak loses both endings.
  for (const auto& c : cases) EXPECT_EQ(WdgOptionsRules::WithState(c.name, c.active), c.result) << c.name;
}

TEST(WdgOptionsRulesTest, AddingCorequisites) {
  const std::vector<WdgRef> base = {{"quarsel.wdg", "QuarselCore", 0}};
  auto header = [](std::string sig, std::string name, std::int32_t prio) {
    WdgHeader h;
    h.Signature = sig;
    h.InternalName = name;
    h.Priority = prio;
    return h;
  };
  struct {
    WdgHeader h;
    std::int32_t own;
    CoreqAddResult result;
    std::int32_t ownAfter;
  } cases[] = {{header("WDG5", "Tanks", 35), 20, CoreqAddResult::Added, 40},
               {header("WDG5", "Tanks", 40), 40, CoreqAddResult::Added, 50},
               {header("WDG5", "Tanks", 35), 500, CoreqAddResult::Added, 500},
               {header("PK..", "", -1), 20, CoreqAddResult::NotAnArchive, 20},
               {header("WDG4", "quarsel", 0), 20, CoreqAddResult::BaseGame, 20},
               {header("WDG5", "QuarselCore", 0), 20, CoreqAddResult::FromStandard, 20},
               {header("WDG5", "two words", 5), 20, CoreqAddResult::BadName, 20},
               {header("WDG5", "MyMod", 5), 20, CoreqAddResult::OwnArchive, 20}};
  // An added corequisite lifts the own number above its priority: 35 lifts 20 to 40, 40 lifts 40
  // to 50, and 500, already above, is kept. A non-WDG signature, the WDG4 base archive, a name
  // from the base list, a name with a space and MyMod are refused, leaving both Number and
  // Corequisites unchanged.
  for (const auto& c : cases) {
    WdgOptions o;
    o.Number = c.own;
    EXPECT_EQ(WdgOptionsRules::AddCorequisite(o, c.h, "file.wdg", base), c.result) << c.h.InternalName;
    EXPECT_EQ(o.Number, c.ownAfter) << c.h.InternalName;
    EXPECT_EQ(o.Corequisites.size(), c.result == CoreqAddResult::Added ? 1u : 0u);
    if (c.result == CoreqAddResult::Added) {
      EXPECT_EQ(o.Corequisites[0], (WdgRef{"file.wdg", c.h.InternalName, c.h.Priority}));
    }
  }
}

// A mod cannot require itself, nor the same archive twice.
TEST(WdgOptionsRulesTest, TheModItselfAndArchivesAlreadyListedAreRefused) {
  const std::vector<WdgRef> base = {{"quarsel.wdg", "QuarselCore", 0}};
  auto header = [](std::string name, std::int32_t prio) {
    WdgHeader h;
    h.Signature = "WDG5";
    h.InternalName = std::move(name);
    h.Priority = prio;
    return h;
  };
  struct {
    const char* what;
    WdgHeader h;
    const char* file;
    CoreqAddResult result;
  } cases[] = {
      {"same internal name as the mod", header("Tanks", 5), "other.wdg", CoreqAddResult::OwnArchive},
      {"the mod's own archive file", header("Renamed", 5), "TANKS.WDG", CoreqAddResult::OwnArchive},
      {"internal name already listed", header("Planes", 7), "copy.wdg", CoreqAddResult::AlreadyListed},
      {"file already listed", header("Other", 7), "Planes.wdg", CoreqAddResult::AlreadyListed},
      // Names an older qlmwc stored as UTF-8 are the same files as the
      // Windows-1252 names stored now.
      {"the mod's own archive, stored as UTF-8", header("Renamed", 5), "B\xC4T.WDG", CoreqAddResult::OwnArchive},
      {"file listed as UTF-8", header("Other", 7), "Caf\xE9.wdg", CoreqAddResult::AlreadyListed},
      {"a new one", header("Boats", 7), "Boats.wdg", CoreqAddResult::Added},
      {"a new one with a letter", header("Boats", 7), "Caf\xE9s.wdg", CoreqAddResult::Added},
  };
  for (const auto& c : cases) {
    WdgOptions o;
    o.ModName = "Tanks";
    o.FileName = "Tanks.wdg";
    o.Number = 50;
    o.Corequisites = {{"Planes.wdg", "Planes", 7}, {"Caf\xC3\xA9.wdg", "Cafe", 8}};
    // Only this case gives the mod's own file name in UTF-8 and lower case, so the match must see
    // through both the encoding and the letter case.
    if (std::string(c.file) == "B\xC4T.WDG") o.FileName = "b\xC3\x84t.wdg";
    EXPECT_EQ(WdgOptionsRules::AddCorequisite(o, c.h, c.file, base), c.result) << c.what;
    EXPECT_EQ(o.Corequisites.size(), c.result == CoreqAddResult::Added ? 3u : 2u) << c.what;
    // The only archive added here sits at 7, below 50, so Number never moves.
    EXPECT_EQ(o.Number, 50) << c.what;
  }
}

TEST(WdgOptionsRulesTest, TypedValues) {
  EXPECT_EQ(WdgOptionsRules::FileNameProblem("WeaponMod.wdg"), "");
  // File names are limited to 32 characters and internal names to 13, fewer than the 16 the
  // archive header can hold.
  EXPECT_NE(WdgOptionsRules::FileNameProblem(std::string(29, 'a') + ".wdg"), "");  // 33 characters
  EXPECT_EQ(WdgOptionsRules::FileNameProblem(std::string(28, 'a') + ".wdg"), "");
  EXPECT_EQ(WdgOptionsRules::InternalNameProblem("ThirteenChars"), "");
  EXPECT_NE(WdgOptionsRules::InternalNameProblem("FourteenChars!"), "");
  std::int32_t v = 0;
  // PriorityProblem parses into the optional out pointer; a value beyond int32 or one with a
  // fraction is refused.
  EXPECT_EQ(WdgOptionsRules::PriorityProblem("-20", &v), "");
  EXPECT_EQ(v, -20);
  EXPECT_NE(WdgOptionsRules::PriorityProblem("12345678901"), "");
  EXPECT_NE(WdgOptionsRules::PriorityProblem("1.5"), "");
}

}  // namespace
}  // namespace qlmw
