/*
 * Checks the item picker and the references search on a DataSet. FillItemPicker builds the entries
 * for one family. It starts with "- None -" or the family's null item, as the options choose, then
 * lists the listed items, marked "(WEW) ", and then the rest. Each group is sorted by name bytes,
 * or by ID when the names are empty. Each entry carries a key made of a two-letter family prefix
 * and the ID, its slot and a listed flag, and SelectItemByID searches those keys. FindReferences
 * lists the items whose fields name a given item, each with a relation tag and a grey flag.
 */
#include "shell/ItemPicker.h"

#include <gtest/gtest.h>

namespace qlmw {
namespace {

// Gives every record 20 Parms and 10 Stris, so the fields the code reads by index are present
// unless a test shrinks them.
ItemRecord Item(int family, std::string id, std::string name) {
  ItemRecord r;
  r.Family = static_cast<std::uint8_t>(family);
  r.ID = std::move(id);
  r.Name = std::move(name);
  r.Parms.assign(20, 0);
  r.Stris.assign(10, "");
  return r;
}

// Appends an item to its family table; listed items also go into IndexList.
int Put(DataSet& d, ItemRecord r, bool listed = false) {
  // Slots count from 1: the item just added takes the new slot count, so the fifth weapon (Laser)
  // is slot 5. UsedSlots follows that count.
  FamilyTable& t = d.Table(r.Family);
  t.Items.push_back(std::move(r));
  int slot = t.SlotCount();
  t.UsedSlots = static_cast<std::int16_t>(slot);
  if (listed) t.IndexList.push_back(static_cast<std::int16_t>(slot));
  return slot;
}

std::vector<std::string> Texts(const std::vector<PickerEntry>& v) {
  std::vector<std::string> out;
  for (const auto& e : v) out.push_back(e.Text);
  return out;
}

using Strings = std::vector<std::string>;

class PickerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Put(d, Item(1, "ZNULLWEAPON", "Null Weapon"));
    Put(d, Item(1, "Rocket", "Rocket Pod"));
    Put(d, Item(1, "MG1Mk1", "Machinegun"), true);
    Put(d, Item(1, "Cannon", "Cannon"));
    Put(d, Item(1, "Laser", "Laser"), true);

    // Parms[1] holds the sensor type. Type 0 shows under kPickInternal, and types 1 and 2 show
    // under kPickTurrets.
    auto sensor = [&](std::string id, std::string name, int type, bool listed = false) {
      ItemRecord r = Item(2, std::move(id), std::move(name));
      r.Parms[1] = type;
      Put(d, std::move(r), listed);
    };
    sensor("ZNULLSENSOR", "Null Sensor", 0);
    sensor("Eye", "Default Sensor", 0);
    sensor("Tower", "Sensor Tower", 1);
    sensor("Wide", "Wide Spectrum", 2, true);

    Put(d, Item(12, "R-Wpn-MG1", "Machinegun research"));
    Put(d, Item(12, "R-Sys-Eng", "Engineering"), true);

    Put(d, Item(10, "Upg2", ""));
    Put(d, Item(10, "Upg1", ""), true);

    Put(d, Item(11, "ZNULLDESIGN", "Null design"));
    Put(d, Item(14, "Tree1", "Tree"));
  }
  DataSet d;
};

// Sensors with no type option give an empty list, without even "- None -". kPickNullById puts the
// null item's ID in brackets in place of "- None -". kPickNullByName adds the null item by name
// after it. Families 11 and 14 give nothing here.
TEST_F(PickerFixture, OptionTableAcrossFamilies) {
  struct Case {
    int family;
    int options;
    Strings texts;
  } cases[] = {
      {0, 0, {"- None -"}},
      {1, 0, {"- None -", "(WEW) Laser", "(WEW) Machinegun", "Cannon", "Rocket Pod"}},
      {1, kPickNullByName, {"- None -", "Null Weapon", "(WEW) Laser", "(WEW) Machinegun", "Cannon", "Rocket Pod"}},
      {1, kPickNullById, {"(ZNULLWEAPON)", "(WEW) Laser", "(WEW) Machinegun", "Cannon", "Rocket Pod"}},
      {2, 0, {}},
      {2, kPickInternal, {"- None -", "Default Sensor", "Null Sensor"}},
      {2, kPickTurrets, {"- None -", "(WEW) Wide Spectrum", "Sensor Tower"}},
      {2, kPickTurrets | kPickInternal,
       {"- None -", "(WEW) Wide Spectrum", "Default Sensor", "Null Sensor", "Sensor Tower"}},
      {2, kPickInternal | kPickNullById, {"(ZNULLSENSOR)", "Default Sensor", "Null Sensor"}},
      // Research topics have no null item: only "- None -" whatever the options.
      {12, kPickNullByName, {"- None -", "(WEW) Engineering", "Machinegun research"}},
      {12, kPickNullById, {"- None -", "(WEW) Engineering", "Machinegun research"}},
      {10, kPickNullById, {"- None -", "(WEW) Upg1", "Upg2"}},
      {11, 0, {}},
      {14, kPickNullByName, {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Texts(FillItemPicker(d, c.family, c.options)), c.texts)
        << "family " << c.family << " options " << c.options;
  }
}

TEST_F(PickerFixture, KeysAndSelection) {
  auto weapons = FillItemPicker(d, 1, kPickNullByName);
  EXPECT_EQ(weapons[0].Key, "Wp");
  EXPECT_EQ(weapons[1].Key, "WpZNULLWEAPON");
  EXPECT_EQ(weapons[2].Key, "WpLaser");
  EXPECT_TRUE(weapons[2].Listed);
  EXPECT_EQ(weapons[2].Slot, 5);
  // Entries are None, Null Weapon, Laser, Machinegun, so MG1Mk1 is index 3. A miss falls back to
  // 0, and an empty list gives -1.
  EXPECT_EQ(SelectItemByID(weapons, 1, "MG1Mk1"), 3);
  EXPECT_EQ(SelectItemByID(weapons, 1, "mg1mk1"), 0);  // IDs are case-sensitive
  EXPECT_EQ(SelectItemByID(weapons, 1, "Nothing"), 0);
  EXPECT_EQ(SelectItemByID(weapons, 2, "MG1Mk1"), 0);  // wrong family key
  EXPECT_EQ(SelectItemByID({}, 1, "MG1Mk1"), -1);
  auto sensors = FillItemPicker(d, 2, kPickNullById | kPickInternal);
  EXPECT_EQ(sensors[0].Key, "SrZNULLSENSOR");
}

TEST(PickerSort, ByteOrderWithinGroups) {
  DataSet d;
  Put(d, Item(6, "ZNULLBRAIN", "none"));
  for (const char* n : {"beta", "Alpha", "alpha", "Zed", "_x"}) Put(d, Item(6, n, n));
  // Sorting is by byte value: 'A' (65) and 'Z' (90) come before '_' (95), which comes before 'a'
  // (97).
  EXPECT_EQ(Texts(FillItemPicker(d, 6, 0)), (Strings{"- None -", "Alpha", "Zed", "_x", "alpha", "beta"}));
}

// Items of the same name keep their slot order, listed and unlisted alike.
TEST(PickerSort, EqualNamesKeepSlotOrder) {
  DataSet d;
  Put(d, Item(6, "ZNULLBRAIN", "none"));
  for (const char* id : {"C1", "B1", "A1"}) Put(d, Item(6, id, "Same"), true);
  for (const char* id : {"C2", "B2", "A2"}) Put(d, Item(6, id, "Same"));
  Put(d, Item(6, "First", "Earlier"));
  std::vector<std::string> keys;
  for (const auto& e : FillItemPicker(d, 6, 0)) keys.push_back(e.Key);
  // Within each group, equal names keep the order they were added in: C1 before B1 before A1.
  EXPECT_EQ(keys, (Strings{"Cr", "CrC1", "CrB1", "CrA1", "CrFirst", "CrC2", "CrB2", "CrA2"}));
}

// Matching compares the text after the "(n) " code, ignoring case. A text without that code never
// matches, not even itself.
TEST(CodedText, MatchesIgnoringCase) {
  Strings texts{"(0) Never", "(1) T3 Games only", "garbage", "(5) Always"};
  EXPECT_EQ(SelectCodedTextByID(texts, "always"), 3);
  EXPECT_EQ(SelectCodedTextByID(texts, "T3 GAMES ONLY"), 1);
  EXPECT_EQ(SelectCodedTextByID(texts, "garbage"), -1);
  EXPECT_EQ(SelectCodedTextByID(texts, "Sometimes"), -1);
}

// --- references ---

class ReferencesFixture : public ::testing::Test {
 protected:
  // Builds items of several families that name MG1Mk1, Body1, Eye, GuardTower, R-MG, MSG-MG or
  // Upg1 in their fields, for the relations checked below.
  void SetUp() override {
    weapon = Item(1, "MG1Mk1", "Machinegun");
    Put(d, Item(1, "ZNULLWEAPON", "Null"));
    Put(d, weapon, true);

    ItemRecord cmd = Item(6, "CmdMG", "MG Commander");
    cmd.Stris[1] = "MG1Mk1";
    Put(d, cmd);
    Put(d, Item(6, "CmdOther", "Other Commander"));

    ItemRecord tower = Item(7, "GuardTower", "Guard Tower");
    // Parms[16] picks what kind of item Stris[1] names. Only the value 1 makes it a weapon use, as
    // the expected references show.
    tower.Parms[16] = 1;
    tower.Stris[1] = "MG1Mk1";
    Put(d, tower);
    ItemRecord sensorTower = Item(7, "SensorTower", "Sensor Tower");
    sensorTower.Parms[16] = 2;
    sensorTower.Stris[1] = "MG1Mk1";  // same ID, different family: not a weapon use
    Put(d, sensorTower);

    Put(d, Item(11, "ZNULLDESIGN", "Null design"));
    ItemRecord listedT = Item(11, "ViperMG", "Viper MG");
    // For a template, Parms[3] gives the kind of the turret in Stris[3]. Stris[1] names the body
    // and Stris[4] names the sensor.
    listedT.Parms[3] = 1;
    listedT.Stris[3] = "MG1Mk1";
    listedT.Stris[1] = "Body1";
    listedT.Stris[4] = "Eye";
    Put(d, listedT, true);
    ItemRecord defaultT = Item(11, "BugMG", "Bug MG");
    defaultT.Parms[3] = 1;
    defaultT.Stris[3] = "MG1Mk1";
    defaultT.Stris[1] = "Body1";
    Put(d, defaultT);
    ItemRecord sensorT = Item(11, "ViperEye", "Viper Sensor");
    sensorT.Parms[3] = 2;
    sensorT.Stris[3] = "Eye";
    sensorT.Stris[1] = "Body1";
    Put(d, sensorT, true);

    ItemRecord topic = Item(12, "R-MG", "MG research");
    topic.Parms[4] = 1;
    topic.Stris[6] = "MG1Mk1";
    topic.Stris[3] = "MSG-MG";
    topic.Refs = {"1", "MG1Mk1", "0", "7", "Bunker", "GuardTower"};
    Put(d, topic);
    ItemRecord later = Item(12, "R-MG2", "Better MG");
    // Stris is grown to 13 so that its prerequisite fields 7 to 12 exist.
    later.Stris.resize(13);
    later.Stris[7] = "0";
    later.Stris[8] = "R-MG";
    later.Stris[10] = "1";
    later.Stris[11] = "GuardTower";
    later.Refs = {"1", "MG2", "MG1Mk1", "10", "Upg1", "0"};
    Put(d, later);
  }

  std::vector<std::string> Keys(const std::vector<ReferenceEntry>& v) {
    std::vector<std::string> out;
    // Packs key, tag and grey flag into one string, so a whole list compares in one assertion.
    for (const auto& e : v) out.push_back(e.Key + "/" + std::to_string(e.Tag) + (e.Grey ? "g" : ""));
    return out;
  }

  DataSet d;
  ItemRecord weapon;
};

TEST_F(ReferencesFixture, RelationsPerFamily) {
  ItemRecord body = Item(8, "Body1", "Light Body");
  ItemRecord sensor = Item(2, "Eye", "Eye");
  ItemRecord tower = Item(7, "GuardTower", "Guard Tower");
  ItemRecord topic = Item(12, "R-MG", "MG research");
  ItemRecord message = Item(13, "MSG-MG", "");
  ItemRecord function = Item(10, "Upg1", "");
  // A function needs a nonzero Parms[1] to be found. The typeless one in the next test has 0 there
  // and gets no references.
  function.Parms[1] = 9;
  struct Case {
    const ItemRecord* item;
    Strings keys;
  } cases[] = {
      {&weapon, {"CrCmdMG/0", "SxGuardTower/0", "UtViperMG/1", "UtBugMG/1g", "RsR-MG/5", "RsR-MG2/2"}},
      {&body, {"UtViperMG/2", "UtBugMG/2g", "UtViperEye/2"}},
      {&sensor, {"UtViperMG/3", "UtViperEye/3"}},
      {&tower, {"RsR-MG/2", "RsR-MG2/8"}},
      {&topic, {"RsR-MG2/8"}},
      {&message, {"RsR-MG/16"}},
      {&function, {"RsR-MG2/1"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Keys(FindReferences(d, *c.item)), c.keys) << c.item->ID;
}

TEST_F(ReferencesFixture, NothingForNullItemsAndExcludedFamilies) {
  ItemRecord nullWeapon = Item(1, "ZNULLWEAPON", "Null");
  nullWeapon.ID = "ZNULLWEAPON";
  ItemRecord nullDesign = Item(11, "ZNULLDESIGN", "Null design");
  ItemRecord typelessFunction = Item(10, "Upg1", "");
  ItemRecord feature = Item(14, "MG1Mk1", "");
  ItemRecord noFamily = Item(0, "MG1Mk1", "");
  // Null items, typeless functions, features and family 0 get no references, even though the same
  // IDs appear in the data.
  for (const ItemRecord* r : {&nullWeapon, &nullDesign, &typelessFunction, &feature, &noFamily}) {
    EXPECT_TRUE(FindReferences(d, *r).empty()) << r->ID << " family " << int(r->Family);
  }
}

TEST_F(ReferencesFixture, ShortArraysAreSafe) {
  ItemRecord odd = Item(12, "R-Odd", "Odd");
  // Arrays cut short in the middle of a triple must be read without going out of range. The
  // partial result triple still counts as a use.
  odd.Stris.resize(8);  // a truncated prerequisite triple
  odd.Stris[7] = "0";
  odd.Refs = {"1", "MG1Mk1"};  // a truncated result triple
  odd.Parms.clear();
  Put(d, odd);
  auto refs = FindReferences(d, weapon);
  // R-Odd was added last, so its reference comes last.
  EXPECT_EQ(refs.back().Key, "RsR-Odd");
  EXPECT_EQ(refs.back().Tag, kRefEnables);
}

}  // namespace
}  // namespace qlmw
