/*
 * Checks the two script writers a compile runs for default systems and for auto-enabled
 * components, mostly by comparing their output byte for byte with fixed text. Each test builds a
 * standard data set, derives a project from it with test::ProjectOn, edits the project's data and
 * hands both to RunWriter. The run's result carries the error, the written files in order and
 * flags such as AutoEnabled. Parameter tables pin the selection rules through the static helpers
 * DefaultsScriptWriter::Systems and AutoEnableScriptWriter::Collect, and the Values and Read pair
 * is checked to round-trip.
 */
#include <gtest/gtest.h>

#include "compile/AutoEnableScriptWriter.h"
#include "compile/DefaultsScriptWriter.h"
#include "CompileTestData.h"
#include "WriterRun.h"

namespace qlmw {
namespace {

using test::AddSlot;
using test::Item;
using test::RunWriter;

// A standard with an internal and a turret system of each default kind.
DataSet SystemsStandard() {
  // Each of the sensor, ECM and repair tables gets a ZNULL entry and then one real system, so
  // every table has both a fallback and a valid default.
  DataSet d = test::SmallStandard();
  AddSlot(d, Family::Sensors, Item(2, "ZNULLSENSOR", "None"));
  AddSlot(d, Family::Sensors, Item(2, "EyeInside", "Sensor"));
  AddSlot(d, Family::ECMs, Item(3, "ZNULLECM", "None"));
  AddSlot(d, Family::ECMs, Item(3, "JamInside", "ECM"));
  AddSlot(d, Family::Repairs, Item(4, "ZNULLREPAIR", "None"));
  AddSlot(d, Family::Repairs, Item(4, "FixInside", "Repair"));
  // Index 0 is the sensor, 1 the ECM and 2 the repair, the order the cases below edit and the
  // values file lists.
  d.DefaultSystems = {"EyeInside", "JamInside", "FixInside"};
  return d;
}

// The project is the unchanged standard, yet both files are still expected, so this writer does
// not wait for a customised family.
TEST(DefaultsScriptTest, GoldenBytesOfBothFilesForAProjectThatCustomisesNothing) {
  DataSet standard = SystemsStandard();
  Project p = test::ProjectOn(standard);
  test::WriterRun r = RunWriter(DefaultsScriptWriter(), p, standard);
  ASSERT_FALSE(r.error.Failed()) << r.error.Description;
  EXPECT_EQ(r.Names(), (std::vector<std::string>{"Defaults.slo", "defaults.vlo"}));
  EXPECT_EQ(r.File("Defaults.slo"),
            "/*\r\n"
            " * Defaults.slo/vlo - compiled by QLMW2.0\r\n"
            " *\r\n"
            " *   Sets the default internal systems put\r\n"
            " * on units made in the Design Window.\r\n"
            " * (This is the same script as used in v1.12)\r\n"
            " */\r\n"
            "\r\n"
            " private   REPAIR   defRepair;\r\n"
            " private   SENSOR   defSensor;\r\n"
            " private   ECM      defECM;\r\n"
            " private   INT      player;\r\n"
            " \r\n"
            " event designWindow(CALL_GAMEINIT)\r\n"
            " {\r\n"
            "   player =0;\r\n"
            "   while (player < 8)\r\n"
            "   {\r\n"
            "     setDefaultSensor(defSensor, player);\r\n"
            "     setDefaultECM(defECM, player);\r\n"
            "     setDefaultRepair(defRepair, player);\r\n"
            "     player = player +1;\r\n"
            "   }\r\n"
            " }\r\n");
  // The script text is fixed; only the three quoted IDs come from the data, each paired with its
  // own type keyword.
  EXPECT_EQ(r.File("defaults.vlo"),
            " /*\r\n"
            "  * Defaults.slo/vlo\r\n"
            "  *\r\n"
            "  */\r\n"
            " \r\n"
            " script \"defaults.slo\"\r\n"
            " run\r\n"
            " {\r\n"
            "   defSensor   SENSOR   \"EyeInside\"\r\n"
            "   defECM      ECM      \"JamInside\"\r\n"
            "   defRepair   REPAIR   \"FixInside\"\r\n"
            " }\r\n");
}

// One row of the choice table: change edits the project's copy of the data, and expected is what
// Systems must return, sensor first.
struct DefaultCase {
  const char* name;
  void (*change)(DataSet&);
  std::array<std::string, 3> expected;
};

class DefaultsChoiceTest : public testing::TestWithParam<DefaultCase> {};

TEST_P(DefaultsChoiceTest, ADefaultTheDataCannotSupplyBecomesTheNullId) {
  DataSet standard = SystemsStandard();
  Project p = test::ProjectOn(standard);
  GetParam().change(p.Data);
  EXPECT_EQ(DefaultsScriptWriter::Systems(p.Data), GetParam().expected);
}

// Each fallback row loses one default for a different reason: a blank name, a name no slot has, an
// excluded slot (Items[2] of the repair table is FixInside, since excluding it yields
// ZNULLREPAIR), or an ID found only in another family, as JamInside set as the sensor.
INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultsChoiceTest,
    testing::Values(
        DefaultCase{"AllFound", [](DataSet&) {}, {"EyeInside", "JamInside", "FixInside"}},
        DefaultCase{"NoDefaults", [](DataSet& d) { d.DefaultSystems = {"", "", ""}; },
                    {"ZNULLSENSOR", "ZNULLECM", "ZNULLREPAIR"}},
        DefaultCase{"UnknownEcm", [](DataSet& d) { d.DefaultSystems[1] = "Gone"; },
                    {"EyeInside", "ZNULLECM", "FixInside"}},
        DefaultCase{"ExcludedRepair", [](DataSet& d) { d.Table(Family::Repairs).Items[2].Excluded = kByteTrue; },
                    {"EyeInside", "JamInside", "ZNULLREPAIR"}},
        DefaultCase{"SensorIdNamesAnotherFamily", [](DataSet& d) { d.DefaultSystems[0] = "JamInside"; },
                    {"ZNULLSENSOR", "JamInside", "FixInside"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The ECM ID is changed in the standard before the project is made, so both the table and the
// default carry an embedded double quote that cannot sit inside the quoted value.
TEST(DefaultsScriptTest, AnIdThatWouldEndItsQuotesFailsNamingTheSystem) {
  DataSet standard = SystemsStandard();
  standard.Table(Family::ECMs).Items[2].ID = "Jam\"Inside";
  standard.DefaultSystems[1] = "Jam\"Inside";
  Project p = test::ProjectOn(standard);
  test::WriterRun r = RunWriter(DefaultsScriptWriter(), p, standard);
  ASSERT_TRUE(r.error.Failed());
  // The message must name the kind of default and the raw ID, and the failed run must leave no
  // files, not even the fixed script.
  EXPECT_NE(r.error.Description.find("Default ECM Jam\"Inside"), std::string::npos) << r.error.Description;
  EXPECT_TRUE(r.out.Files.empty());
}

// ---- Component enabler ----

struct EnableCase {
  // flags, type, autoEnabled and excluded go straight onto the item; listed says whether its slot
  // goes on the project's list; enabled is whether Collect must return it.
  const char* name;
  Family family;
  std::uint32_t flags;
  std::int32_t type;  // Parms(1): 0 internal, above 0 a turret
  bool autoEnabled;
  bool excluded;
  bool listed;
  std::string id;
  bool enabled;
};

class AutoEnableRuleTest : public testing::TestWithParam<EnableCase> {};

TEST_P(AutoEnableRuleTest, CollectsOnlyWhatTheGameCanEnable) {
  const EnableCase& c = GetParam();
  DataSet standard = test::SmallStandard();
  Project p = test::ProjectOn(standard);
  // The item is added to the project's data only; Parm 1 holds the type that tells a turret from
  // an internal system.
  ItemRecord item = Item(static_cast<int>(c.family), c.id, "Item");
  item.Flags = c.flags;
  item.SetParm(1, c.type);
  item.AutoEnable = c.autoEnabled ? kByteTrue : 0;
  item.Excluded = c.excluded ? kByteTrue : 0;
  int slot = AddSlot(p.Data, c.family, item);
  if (c.listed) test::List(p, c.family, slot);
  std::vector<AutoEnableScriptWriter::Group> groups = AutoEnableScriptWriter::Collect(p.Data);
  // With nothing else both auto-enabled and listed, a rejected item must leave Collect's result
  // empty.
  if (!c.enabled) {
    EXPECT_TRUE(groups.empty());
    return;
  }
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].family, static_cast<int>(c.family));
  EXPECT_EQ(groups[0].ids, std::vector<std::string>{c.id});
}

// The weapon rows show the shared conditions: auto-enable, no exclusion, a listed slot and an ID
// other than "0". Weapons, trucks and chassis also need kFlagDesignable, and propulsion fails
// without it. Sensors need a type above 0 as well, and the ECM and repair rows fit that rule.
// Commanders, structures and templates need no flag, while functions and research topics are not
// collected even with every mark set.
INSTANTIATE_TEST_SUITE_P(
    Rules, AutoEnableRuleTest,
    testing::Values(
        EnableCase{"DesignableWeapon", Family::Weapons, kFlagDesignable, 0, true, false, true, "W", true},
        EnableCase{"WeaponNotDesignable", Family::Weapons, 0, 0, true, false, true, "W", false},
        EnableCase{"WeaponNotAutoEnabled", Family::Weapons, kFlagDesignable, 0, false, false, true, "W", false},
        EnableCase{"WeaponExcluded", Family::Weapons, kFlagDesignable, 0, true, true, true, "W", false},
        EnableCase{"WeaponNotListed", Family::Weapons, kFlagDesignable, 0, true, false, false, "W", false},
        EnableCase{"WeaponIdZero", Family::Weapons, kFlagDesignable, 0, true, false, true, "0", false},
        EnableCase{"SensorTurret", Family::Sensors, kFlagDesignable, 1, true, false, true, "S", true},
        EnableCase{"SensorInternal", Family::Sensors, kFlagDesignable, 0, true, false, true, "S", false},
        EnableCase{"EcmTurretNotDesignable", Family::ECMs, 0, 2, true, false, true, "E", false},
        EnableCase{"RepairTurret", Family::Repairs, kFlagDesignable, 1, true, false, true, "R", true},
        EnableCase{"TruckDesignable", Family::Trucks, kFlagDesignable, 0, true, false, true, "T", true},
        // Commanders have no design flag of their own; every enabled one is written.
        EnableCase{"CommanderWithoutADesignFlag", Family::Commanders, 0, 0, true, false, true, "C", true},
        EnableCase{"StructureNeedsNothingMore", Family::Structures, 0, 0, true, false, true, "X", true},
        EnableCase{"ChassisDesignable", Family::Chassis, kFlagDesignable, 0, true, false, true, "B", true},
        EnableCase{"PropulsionNotDesignable", Family::Propulsions, 0, 0, true, false, true, "P", false},
        EnableCase{"TemplateNeedsNothingMore", Family::Templates, 0, 0, true, false, true, "U", true},
        EnableCase{"FunctionNeverEnabled", Family::Functions, kFlagDesignable, 1, true, false, true, "F", false},
        EnableCase{"TopicNotAComponent", Family::Research, kFlagDesignable, 1, true, false, true, "R", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Items go in as template, weapon, structure, weapon; the output shows groups in family order
// (weapons, structures, templates) with the two weapons kept in list order, Gun2 before Gun1.
TEST(AutoEnableScriptTest, GoldenBytesInFamilyOrderAndListOrder) {
  DataSet standard = test::SmallStandard();
  Project p = test::ProjectOn(standard);
  auto add = [&](Family f, const std::string& id) {
    ItemRecord r = Item(static_cast<int>(f), id, "Item");
    r.Flags = kFlagDesignable;
    r.AutoEnable = kByteTrue;
    test::List(p, f, AddSlot(p.Data, f, r));
  };
  add(Family::Templates, "Tank");
  add(Family::Weapons, "Gun2");
  add(Family::Structures, "Bunker");
  add(Family::Weapons, "Gun1");

  test::WriterRun r = RunWriter(AutoEnableScriptWriter(), p, standard);
  ASSERT_FALSE(r.error.Failed()) << r.error.Description;
  EXPECT_TRUE(r.out.AutoEnabled);
  EXPECT_EQ(r.Names(), (std::vector<std::string>{"AutoEnable.slo", "AutoEnable.vlo"}));
  // Each family with IDs gets a count, an array sized to its IDs (Weps[2] here) and a loop with
  // its own enabling call, in the same order as the values file.
  EXPECT_EQ(r.File("AutoEnable.slo"),
            "/* ************************** */\r\n"
            "/*                            */\r\n"
            "/*      Component Enabler     */\r\n"
            "/*   Compiled by QLMW 2.0RE   */\r\n"
            "/*                            */\r\n"
            "/* ************************** */\r\n"
            "\r\n"
            "// Variables\r\n"
            "private  INT  count;\r\n"
            "private  INT  numWeps;\r\n"
            "private  WEAPON  Weps[2];\r\n"
            "private  INT  numStrux;\r\n"
            "private  STRUCTURESTAT  Strux[1];\r\n"
            "private  INT  numUnits;\r\n"
            "private  TEMPLATE  Units[1];\r\n"
            "\r\n"
            "// Game initialization\r\n"
            "event AutoEnable(CALL_GAMEINIT)\r\n"
            "{\r\n"
            "  count = 0;\r\n"
            "  while (count < numWeps)\r\n"
            "  {\r\n"
            "    makeComponentAvailable(Weps[count], selectedPlayer);\r\n"
            "    count = count + 1;\r\n"
            "  }\r\n"
            "  count = 0;\r\n"
            "  while (count < numStrux)\r\n"
            "  {\r\n"
            "    enableStructure(Strux[count], selectedPlayer);\r\n"
            "    count = count + 1;\r\n"
            "  }\r\n"
            "  count = 0;\r\n"
            "  while (count < numUnits)\r\n"
            "  {\r\n"
            "    addTemplate(Units[count], selectedPlayer);\r\n"
            "    count = count + 1;\r\n"
            "  }\r\n"
            "}\r\n");
  // Each count comes before its entries, which are indexed from 0 with the keyword the script
  // declares.
  EXPECT_EQ(r.File("AutoEnable.vlo"),
            "// Values for QLMW Component Enabler\r\n"
            "script \"AutoEnable.slo\"\r\n"
            "run\r\n"
            "{\r\n"
            "  numWeps  INT  2\r\n"
            "  Weps[0]  WEAPON  \"Gun2\"\r\n"
            "  Weps[1]  WEAPON  \"Gun1\"\r\n"
            "  numStrux  INT  1\r\n"
            "  Strux[0]  STRUCTURESTAT  \"Bunker\"\r\n"
            "  numUnits  INT  1\r\n"
            "  Units[0]  TEMPLATE  \"Tank\"\r\n"
            "}\r\n");
}

// Read must restore, for the chosen families only, the marks that Collect and Values wrote,
// clearing a mark the file does not carry.
TEST(AutoEnableScriptTest, TheValuesReadBackEnableWhatWasWrittenInTheFamiliesChosen) {
  DataSet data = test::SmallStandard();
  auto add = [&](Family f, const std::string& id, bool enabled) {
    ItemRecord r = Item(static_cast<int>(f), id, "Item");
    r.Flags = kFlagDesignable;
    r.AutoEnable = enabled ? kByteTrue : 0;
    return AddSlot(data, f, r);
  };
  add(Family::Weapons, "Gun1", true);
  const int gun2 = add(Family::Weapons, "Gun2", false);
  add(Family::Commanders, "Boss", true);
  const int bunker = add(Family::Structures, "Bunker", true);
  // Each family's list becomes a 0 followed by slots 1 to SlotCount, so every added item is listed
  // and Collect sees each auto-enabled one.
  for (int f = 1; f <= kFamilyCount; ++f) {
    FamilyTable& t = data.Table(f);
    t.IndexList.assign(1, 0);
    for (int slot = 1; slot <= t.SlotCount(); ++slot) t.IndexList.push_back(static_cast<std::int16_t>(slot));
  }
  const std::string values = AutoEnableScriptWriter::Values(AutoEnableScriptWriter::Collect(data));

  // back starts as an exact copy and is then moved away from the file: Gun2 switched on, Gun1,
  // Boss and Bunker switched off.
  DataSet back = data;
  back.Table(Family::Weapons).Items[static_cast<std::size_t>(gun2)].AutoEnable = kByteTrue;  // the file says no
  for (int f : {1, 6}) {
    for (ItemRecord& r : back.Table(f).Items) {
      if (r.ID == "Gun1" || r.ID == "Boss") r.AutoEnable = 0;
    }
  }
  back.Table(Family::Structures).Items[static_cast<std::size_t>(bunker)].AutoEnable = 0;
  // Only families 1 and 6 are read, with 2 reported; afterwards their items must equal the
  // originals exactly, so Gun2's stray mark is cleared and the others are set again.
  EXPECT_EQ(AutoEnableScriptWriter::Read(back, values, {1, 6}), 2);
  for (int f : {1, 6}) EXPECT_EQ(back.Table(f).Items, data.Table(f).Items) << f;
  // A family not chosen keeps what it had.
  EXPECT_EQ(back.Table(Family::Structures).Items[static_cast<std::size_t>(bunker)].AutoEnable, 0);
}

TEST(AutoEnableScriptTest, NothingEnabledWritesNoFileAndReportsNone) {
  DataSet standard = test::SmallStandard();
  Project p = test::ProjectOn(standard);
  // A slot that is listed but not auto-enabled must produce no files and leave AutoEnabled false.
  test::List(p, Family::Weapons, 2);  // listed, but not auto-enabled
  test::WriterRun r = RunWriter(AutoEnableScriptWriter(), p, standard);
  ASSERT_FALSE(r.error.Failed());
  EXPECT_TRUE(r.out.Files.empty());
  EXPECT_FALSE(r.out.AutoEnabled);
}

TEST(AutoEnableScriptTest, AnIdThatWouldEndItsQuotesFailsNamingTheItem) {
  DataSet standard = test::SmallStandard();
  Project p = test::ProjectOn(standard);
  // The ID holds a CR LF and a double quote, which would leave both its quotes and its line in the
  // values file.
  ItemRecord r = Item(7, "Bad\r\nenableStructure(\"Other\"", "Structure");
  r.AutoEnable = kByteTrue;
  test::List(p, Family::Structures, AddSlot(p.Data, Family::Structures, r));
  test::WriterRun run = RunWriter(AutoEnableScriptWriter(), p, standard);
  ASSERT_TRUE(run.error.Failed());
  // The message shows the line break as <CR><LF> so the whole ID stays readable.
  EXPECT_NE(run.error.Description.find("Structure Bad<CR><LF>enableStructure(\"Other\""), std::string::npos)
      << run.error.Description;
  EXPECT_TRUE(run.out.Files.empty());
  EXPECT_FALSE(run.out.AutoEnabled);
}

}  // namespace
}  // namespace qlmw
