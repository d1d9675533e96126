/*
 * Checks the word lists: editor, report and game lists that share indexes, lookups in both
 * directions, the propulsion mapping between editor and game orders, and the numbered lists from
 * VocabularyList. VocabText returns "" for an index outside the list. VocabIndex returns -1 for an
 * unknown word and matches case exactly unless its third argument is true.
 */
#include <gtest/gtest.h>

#include "model/Vocabulary.h"

namespace qlmw {
namespace {

// Each editor list and its game list run in parallel: every value maps to a
// game word and back to the same value.
TEST(Vocabulary, ParallelListsTranslateBothWays) {
  struct Pair {
    const char* what;
    WordList editor;
    WordList game;
    // The length both lists of a pair must have.
    std::size_t size;
  };
  const Pair pairs[] = {
      {"subclass", WeaponSubclassEditor(), WeaponSubclassGame(), 17},
      {"subclass report", WeaponSubclassReport(), WeaponSubclassGame(), 17},
      {"flight path", FlightPathEditor(), FlightPathGame(), 6},
      {"sensor", SensorTypeEditor(), SensorTypeGame(), 6},
      {"chassis size", ChassisSizeEditor(), ChassisSizeGame(), 4},
      {"structure", StructureTypeEditor(), StructureTypeGame(), 20},
      {"armour", ArmourEditor(), ArmourGame(), 4},
      {"feature", FeatureTypeEditor(), FeatureTypeGame(), 9},
  };
  for (const auto& p : pairs) {
    SCOPED_TRACE(p.what);
    ASSERT_EQ(p.editor.size(), p.size);
    ASSERT_EQ(p.game.size(), p.size);
    // Every value must come back from its own word. A word repeated earlier in a list would map
    // back to the wrong index and fail here.
    for (int v = 0; v < static_cast<int>(p.size); ++v) {
      EXPECT_EQ(VocabIndex(p.game, VocabText(p.game, v)), v);
      EXPECT_EQ(VocabIndex(p.editor, VocabText(p.editor, v)), v);
    }
  }
}

TEST(Vocabulary, GameWordsAndLookups) {
  EXPECT_EQ(VocabText(WeaponSubclassGame(), 1), "MORTARS");
  EXPECT_EQ(VocabText(WeaponSubclassGame(), 8), "MACHINE GUN");
  EXPECT_EQ(VocabText(WeaponSubclassReport(), 5), "Rail Gun");
  EXPECT_EQ(VocabText(WeaponSubclassEditor(), 4), "Energy (Lasers)");
  EXPECT_EQ(VocabText(WeaponSubclassGame(), 15), "COMMAND");
  // 17 is one past the 17-entry subclass list, so it and -1 both give "".
  EXPECT_EQ(VocabText(WeaponSubclassGame(), 17), "");
  EXPECT_EQ(VocabText(WeaponSubclassGame(), -1), "");
  EXPECT_EQ(VocabIndex(FlightPathGame(), "HOMING-INDIRECT"), 3);
  EXPECT_EQ(VocabIndex(FlightPathGame(), "homing-indirect"), -1);
  EXPECT_EQ(VocabIndex(FlightPathGame(), "homing-indirect", true), 3);
  EXPECT_EQ(VocabText(SensorTypeGame(), 2), "TURRET,INDIRECT CB,");
  EXPECT_EQ(VocabText(StructureTypeGame(), 5), "RESOURCE EXTRACTOR");
  EXPECT_EQ(VocabText(StructureTypeGame(), 10), "SAT UPLINK");
  EXPECT_EQ(VocabText(FeatureTypeGame(), 0), "GENERIC ARTEFACT");
  EXPECT_EQ(VocabText(WarheadEditor(), 5), "Anti Aircraft");
  // EffectGameWord maps effect bits to a game word, and IsThermalEffectWord matches that word
  // whatever its case.
  EXPECT_EQ(EffectGameWord(0x400 | 0x1), "HEAT");
  EXPECT_EQ(EffectGameWord(0x800), "KINETIC");
  EXPECT_TRUE(IsThermalEffectWord("heat"));
  EXPECT_FALSE(IsThermalEffectWord("KINETIC"));
  EXPECT_EQ(SystemLocationWord(1), "TURRET,");
  EXPECT_EQ(SystemLocationWord(0), "DEFAULT,");
  // Codes with no tag, such as 0 and 11, give "{NA}".
  EXPECT_EQ(FamilyTagOrNone(3), "{EC}");
  EXPECT_EQ(FamilyTagOrNone(0), "{NA}");
  EXPECT_EQ(FamilyTagOrNone(11), "{NA}");
}

// The editor and game propulsion orders differ. The table is a permutation checked in both
// directions, and values outside it map to -1.
TEST(Vocabulary, PropulsionOrdersAreNotMixedUp) {
  const std::pair<int, int> editorToGame[] = {{0, 2}, {1, 0}, {2, 7}, {3, 1}, {4, 4},
                                              {5, 3}, {6, 8}, {7, 6}, {8, 5}};
  for (const auto& [editor, game] : editorToGame) {
    EXPECT_EQ(PropulsionEditorToGame(editor), game) << editor;
    EXPECT_EQ(PropulsionGameToEditor(game), editor) << game;
  }
  EXPECT_EQ(PropulsionEditorToGame(9), -1);
  EXPECT_EQ(PropulsionGameToEditor(-1), -1);
  // The same entry 8 is "Lift" in the editor list and "VTOL" in the design list.
  EXPECT_EQ(VocabText(PropulsionTypeEditor(), 8), "Lift");
  EXPECT_EQ(VocabText(PropulsionTypeDesign(), 8), "VTOL");
}

TEST(Vocabulary, NumberedLists) {
  EXPECT_EQ(VocabularyList(1).at(13), "Las_Sat");
  EXPECT_EQ(VocabularyList(2).size(), 17u);
  EXPECT_EQ(VocabularyList(3).at(5), "SWEEP");
  EXPECT_EQ(VocabularyList(5).at(3), "Super Heavy");
  EXPECT_EQ(VocabularyList(6).at(0), "Legged");
  EXPECT_EQ(VocabularyList(7).at(0), "Wheeled");
  EXPECT_EQ(VocabularyList(9).at(8), "SKYSCRAPER");
  EXPECT_EQ(VocabularyList(10).at(4), "Transport");
  const auto words = VocabularyList(11);
  ASSERT_EQ(words.size(), 10u);
  EXPECT_EQ(words[6], "BRAIN");
  EXPECT_EQ(words[7], "0");
  EXPECT_EQ(words[9], "PROPULSION");
  const auto titles = VocabularyList(12);
  ASSERT_EQ(titles.size(), 15u);
  EXPECT_EQ(titles[0], "");
  EXPECT_EQ(titles[10], "Functions/upgrades");
  // Numbers with no list give a one-entry list holding an empty string, not an empty list.
  for (int n : {0, 4, 8, 13, -1}) EXPECT_EQ(VocabularyList(n), std::vector<std::string>{""}) << n;
}

}  // namespace
}  // namespace qlmw
