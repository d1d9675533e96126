// The sample standard shipped in data/ must load cleanly and hold what it
// promises: every family, consistent references, the tables, the WRF
// templates and the companion files.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "base/CaptureLogSink.h"
#include "base/StringUtil.h"
#include "databases/CompanionFiles.h"
#include "databases/StandardLoader.h"
#include "model/Family.h"
#include "model/ItemOps.h"

namespace qlmw {
namespace {

// Path of the data folder, taken from the QLMW_DATA_DIR macro.
const std::filesystem::path kDataDir{QLMW_DATA_DIR};

// Bit masks tested against ItemRecord::Flags; each check looks at one bit being set or clear.
constexpr std::uint32_t kBlastFlag = 0x40000;
constexpr std::uint32_t kIncendiaryFlag = 0x80000;
constexpr std::uint32_t kThermalFlag = 0x400;
constexpr std::uint32_t kAirTargetFlag = 0x4000;
constexpr std::uint32_t kGroundTargetFlag = 0x2000;

// Loads the sample once per test through the defaults file, as start-up does,
// keeping the log lines the loader wrote.
class SampleStandardTest : public ::testing::Test {
 protected:
  // The capture sink lives only for the duration of SetUp, so its lines are copied out before it
  // goes out of scope, and logLines_ holds only what the load wrote.
  void SetUp() override {
    CaptureLogSink log;
    result_ = LoadDefaultStandard(kDataDir, standard_, &error_);
    logLines_ = log.lines;
  }

  // FindItem returns a 1-based slot, and 0 or less means the ID is absent. In that case the test
  // is marked failed but goes on with the empty blank_ record, so later checks on the item fail
  // instead of indexing past the table.
  const ItemRecord& Item(int family, std::string_view id) const {
    const int slot = FindItem(family, standard_.Data, id);
    if (slot <= 0) {
      ADD_FAILURE() << "family " << family << " has no item " << id;
      return blank_;
    }
    // Items is indexed by slot directly, so slot 1 is Items[1]; at() throws if the slot runs past
    // the vector.
    return standard_.Data.Table(family).Items.at(static_cast<std::size_t>(slot));
  }

  // Used for reference checks, where an absent ID should fail only the one expectation and not
  // also add the failure that Item reports.
  bool Has(int family, std::string_view id) const { return FindItem(family, standard_.Data, id) > 0; }

  // Set by SetUp from LoadDefaultStandard; every test asserts that it equals kLoadOk before
  // reading standard_.
  int result_ = -99;
  std::string error_;
  Standard standard_;
  std::vector<std::string> logLines_;
  // Returned by Item when the ID is not found, so callers still get a reference to a record.
  ItemRecord blank_;
};

TEST_F(SampleStandardTest, LoadsThroughUserDtbWithoutWarnings) {
  // The defaults file names Sample.sdb as the standard to load, and the loaded standard keeps that
  // file name.
  EXPECT_EQ(GetDefaultStandard(kDataDir), "Sample.sdb");
  ASSERT_EQ(result_, kLoadOk) << error_;
  EXPECT_EQ(standard_.FileName, "Sample.sdb");
  EXPECT_EQ(standard_.ID, "Sample");
  EXPECT_EQ(standard_.Name, "Quarsel Sample Standard");
  EXPECT_FALSE(standard_.Notes.empty());
  // PrereqMods is read from index 1, so with one prerequisite its entry sits at [1].
  ASSERT_EQ(standard_.PrereqCount(), 1);
  EXPECT_EQ(standard_.PrereqMods[1].ModName, "QuarselCore");
  EXPECT_EQ(standard_.PrereqMods[1].Number, 0);
  EXPECT_EQ(standard_.PrereqMods[1].FileName, "quarsel.wdg");

  // Errors and warnings are the only lines the log colours with \cf12.
  std::vector<std::string> warnings;
  // Lines are picked out by the \cf12 colour code rather than by a log level, and only the first
  // one is printed to keep the failure message short.
  for (const auto& line : logLines_) {
    if (line.find("\\cf12") != std::string::npos) warnings.push_back(line);
  }
  EXPECT_TRUE(warnings.empty()) << "first warning: " << (warnings.empty() ? "" : warnings.front());
  // An empty log would pass the warning check with nothing to show, so the loader must also have
  // written something.
  EXPECT_FALSE(logLines_.empty()) << "the loader should log what it reads";
}

// Expected slot count for one family, and the ID expected at slot 1.
struct FamilyCount {
  int family;
  int slots;
  const char* nullId;  // expected at slot 1, "" when the family has none
};

class SampleFamilyCountTest : public SampleStandardTest, public ::testing::WithParamInterface<FamilyCount> {};

TEST_P(SampleFamilyCountTest, HoldsEveryItemWithTheNullItemFirst) {
  ASSERT_EQ(result_, kLoadOk) << error_;
  const FamilyCount& c = GetParam();
  const FamilyTable& table = standard_.Data.Table(c.family);
  // SlotCount counts filled slots from 1, so c.slots is the number of items with the null item
  // included.
  EXPECT_EQ(table.SlotCount(), c.slots);
  // An empty nullId means slot 1 holds an ordinary item, so its ID is not checked by name.
  if (*c.nullId != '\0') {
    ASSERT_GE(table.SlotCount(), 1);
    EXPECT_EQ(table.Items[1].ID, c.nullId);
  }
  std::set<std::string> ids;
  for (int slot = 1; slot <= table.SlotCount(); ++slot) {
    const ItemRecord& item = table.Items[static_cast<std::size_t>(slot)];
    // Every ID must be non-empty, at most 63 characters long and unique within its family; the set
    // rejects the second occurrence of any repeated ID.
    EXPECT_FALSE(item.ID.empty()) << "slot " << slot;
    EXPECT_LE(item.ID.size(), 63U) << item.ID;
    EXPECT_TRUE(ids.insert(item.ID).second) << "duplicate ID " << item.ID;
    // IDs and names end up in comma-separated stats files.
    EXPECT_EQ(item.ID.find(','), std::string::npos) << item.ID;
    EXPECT_EQ(item.Name.find(','), std::string::npos) << item.ID;
    EXPECT_EQ(item.Excluded, 0) << item.ID;
  }
}

// Families 10, 12, 13 and 14 begin with an ordinary item, so their nullId is empty, and family 7
// begins with A0ADemolishStructure instead of a ZNULL item.
INSTANTIATE_TEST_SUITE_P(Families, SampleFamilyCountTest,
                         ::testing::Values(FamilyCount{1, 19, "ZNULLWEAPON"}, FamilyCount{2, 7, "ZNULLSENSOR"},
                                           FamilyCount{3, 4, "ZNULLECM"}, FamilyCount{4, 3, "ZNULLREPAIR"},
                                           FamilyCount{5, 3, "ZNULLCONSTRUCT"}, FamilyCount{6, 3, "ZNULLBRAIN"},
                                           FamilyCount{7, 25, "A0ADemolishStructure"},
                                           FamilyCount{8, 8, "ZNULLBODY"}, FamilyCount{9, 10, "ZNULLPROP"},
                                           FamilyCount{10, 24, ""}, FamilyCount{11, 21, "ZNULLDESIGN"},
                                           FamilyCount{12, 31, ""}, FamilyCount{13, 10, ""},
                                           FamilyCount{14, 9, ""}),
                         [](const ::testing::TestParamInfo<FamilyCount>& info) {
                           // Names the generated tests Family1, Family2 and so on, in place of
                           // bare parameter indices.
                           return "Family" + std::to_string(info.param.family);
                         });

TEST_F(SampleStandardTest, WeaponsCoverEveryKindAndKeepTheirValues) {
  ASSERT_EQ(result_, kLoadOk) << error_;
  const ItemRecord& mortar = Item(1, "QW-Mortar");
  EXPECT_EQ(mortar.Name, "Arc Mortar");
  EXPECT_EQ(mortar.Parm(1), 1);        // mortar subclass
  EXPECT_EQ(mortar.Parm(33), 1);       // indirect
  EXPECT_EQ(mortar.Parm(22), 2);       // artillery round
  // Ranges are written as multiples of 128: the minimum range is 3 * 128 = 384, and Parm(11) is 14
  // * 128 = 1792.
  EXPECT_EQ(mortar.Parm(9), 3 * 128);  // minimum range
  EXPECT_EQ(mortar.Parm(11), 14 * 128);
  EXPECT_EQ(mortar.Parm(23), 128);
  EXPECT_NE(mortar.Flags & kBlastFlag, 0U);
  EXPECT_EQ(mortar.Flags & kIncendiaryFlag, 0U);
  EXPECT_EQ(mortar.Stri(2), "QTWMORTR.PIE");  // extension added to the bare name
  EXPECT_EQ(mortar.Stri(8), "qs_mortar.wav");

  const ItemRecord& flamer = Item(1, "QW-Firebrand");
  EXPECT_NE(flamer.Flags & kThermalFlag, 0U);
  EXPECT_NE(flamer.Flags & kIncendiaryFlag, 0U);
  EXPECT_EQ(flamer.Parm(27), 60);
  EXPECT_EQ(flamer.Parm(22), 4);

  const ItemRecord& flak = Item(1, "QW-Skyburst");
  EXPECT_EQ(flak.Parm(1), 10);
  EXPECT_NE(flak.Flags & kAirTargetFlag, 0U);
  EXPECT_EQ(flak.Flags & kGroundTargetFlag, 0U);

  EXPECT_EQ(Item(1, "QW-TalonPod").Parm(19), 2);  // VTOL attack runs
  EXPECT_EQ(Item(1, "QW-Seismic").Parm(25), -1);  // lethal blast
  EXPECT_EQ(Item(1, "QW-Command").Parm(1), 15);   // commander weapon
  // The null weapon's Stri(8) holds the text "-1", not an empty string.
  EXPECT_EQ(Item(1, "ZNULLWEAPON").Stri(8), "-1");

  // Salvo weapons reload between shots faster than between salvoes, and no
  // aircraft weapon fires indirectly: the pre-compile checks ask for both.
  const FamilyTable& weapons = standard_.Data.Table(1);
  // Slot 1 holds ZNULLWEAPON, so the loop starts at 2. Parm(18) may be 0 or greater than 1, but
  // never exactly 1; only values above 1 bring in the ordering check between Parm(17) and
  // Parm(20).
  for (int slot = 2; slot <= weapons.SlotCount(); ++slot) {
    const ItemRecord& w = weapons.Items[static_cast<std::size_t>(slot)];
    EXPECT_NE(w.Parm(18), 1) << w.ID;
    if (w.Parm(18) > 1) {
      EXPECT_LT(w.Parm(17), w.Parm(20)) << w.ID;
    }
    // Parm(19) above 0 rules out Parm(33) values 1 and 3. The mortar above has Parm(33) 1, so it
    // must keep Parm(19) at 0.
    if (w.Parm(19) > 0) {
      EXPECT_TRUE(w.Parm(33) != 1 && w.Parm(33) != 3) << w.ID;
    }
  }
}

TEST_F(SampleStandardTest, SystemsAndCommandersKeepTheirValues) {
  ASSERT_EQ(result_, kLoadOk) << error_;
  // The commander names its weapon by ID in Stri(1), and that ID is the QW-Command weapon checked
  // in the weapons test.
  const ItemRecord& cmdr = Item(6, "QC-Overseer");
  EXPECT_EQ(cmdr.Stri(1), "QW-Command");
  EXPECT_EQ(cmdr.Parm(1), 250);
  EXPECT_NE(cmdr.Flags & 0x100U, 0U);
  // Masking with kFlagTechMask keeps the other flags set on the commander, such as 0x100, out of
  // the comparison.
  EXPECT_EQ(cmdr.Flags & kFlagTechMask, kFlagTechTwo);

  const ItemRecord& panorama = Item(2, "QS-Panorama");
  EXPECT_EQ(panorama.Parm(1), 5);
  // 24 * 128 = 3072.
  EXPECT_EQ(panorama.Parm(8), 24 * 128);
  EXPECT_EQ(panorama.Stri(1), "QTMMAST.PIE");
  EXPECT_EQ(panorama.Stri(2), "QTSPANO.PIE");
  EXPECT_NE(panorama.Flags & kFlagDesignable, 0U);
  EXPECT_EQ(Item(2, "QS-Internal").Parm(1), 0);
  EXPECT_EQ(Item(3, "QE-Veil").Parm(1), 1);
  EXPECT_EQ(Item(3, "QE-Veil").Parm(9), 200);
  EXPECT_EQ(Item(4, "QR-Mender").Parm(1), 1);
  EXPECT_EQ(Item(4, "QR-Mender").Parm(9), 300);
  EXPECT_EQ(Item(5, "QT-Fabricator").Parm(8), 8);
  EXPECT_EQ(Item(5, "QT-Fabricator").Stri(2), "QTTFAB.PIE");
}

TEST_F(SampleStandardTest, PropulsionsDrawEveryChassisTheTemplatesUse) {
  ASSERT_EQ(result_, kLoadOk) << error_;
  const ItemRecord& hover = Item(9, "QP-Hover");
  EXPECT_EQ(hover.Parm(1), 5);
  EXPECT_EQ(hover.Stri(1), "QPLHOVR.PIE");
  // Stris 2.. hold (chassis, left, right) triples; lower-case names get ".pie".
  ASSERT_GE(hover.Stris.size(), 5U);
  EXPECT_EQ(hover.Stri(2), "QB-Skiff");
  EXPECT_EQ(hover.Stri(3), "qplhovsl.pie");
  EXPECT_EQ(Item(9, "QP-Legs").Stri(3), "QplLegs.Pie");
  EXPECT_EQ(Item(8, "QB-Kestrel").Stri(2), "QJTBLUE.PIE");

  const FamilyTable& units = standard_.Data.Table(11);
  // Slot 1 is ZNULLDESIGN, so the loop starts at 2. Each template names its chassis in Stri(1) and
  // its propulsion in Stri(2).
  for (int slot = 2; slot <= units.SlotCount(); ++slot) {
    const ItemRecord& u = units.Items[static_cast<std::size_t>(slot)];
    // ASSERT ends the test at the first bad reference, because Item(9, ...) below would otherwise
    // fall back to blank_.
    ASSERT_TRUE(Has(8, u.Stri(1))) << u.ID << " chassis " << u.Stri(1);
    ASSERT_TRUE(Has(9, u.Stri(2))) << u.ID << " propulsion " << u.Stri(2);
    const ItemRecord& prop = Item(9, u.Stri(2));
    bool drawn = false;
    // Triples start at Stris[2] and step by 3, and i + 2 < size skips any incomplete trailing
    // triple. QP-Legs has 8 Stris, so i takes 2 and 5 and reads the chassis QB-CybFrame and
    // QB-Titan.
    for (std::size_t i = 2; i + 2 < prop.Stris.size(); i += 3) {
      if (prop.Stris[i] == u.Stri(1)) drawn = true;
    }
    EXPECT_TRUE(drawn) << u.ID << ": no graphics for " << u.Stri(1) << " on " << u.Stri(2);
    // Stri(4), Stri(5) and Stri(6) are looked up in families 2, 4 and 3.
    EXPECT_TRUE(Has(2, u.Stri(4))) << u.ID;
    EXPECT_TRUE(Has(4, u.Stri(5))) << u.ID;
    EXPECT_TRUE(Has(3, u.Stri(6))) << u.ID;
    // Templates other than transports take their turret family from Parm(3), limited to 1..6, and
    // Stri(3) must be an ID in that family. QU-CybEngineer has Parm(3) 5, so its turret is looked
    // up among the family 5 items.
    if (u.Parm(1) == 4) {
      // A transport carries units, not a turret.
      EXPECT_EQ(u.Parm(3), 0) << u.ID;
      continue;
    }
    ASSERT_GE(u.Parm(3), 1) << u.ID;
    ASSERT_LE(u.Parm(3), 6) << u.ID;
    EXPECT_TRUE(Has(u.Parm(3), u.Stri(3))) << u.ID << " turret " << u.Stri(3);
  }
}

// A modder tries every editor on the sample: every weapon subclass and flight
// path, every propulsion type, unit type and structure type is there.
TEST_F(SampleStandardTest, CoversEveryKindOfItem) {
  ASSERT_EQ(result_, kLoadOk) << error_;
  // kinds collects the distinct values of one Parm in a family from slot from onward, and range
  // builds the full set first..last. Equality therefore means every value in the range is used and
  // no value outside it appears.
  auto kinds = [&](int family, int parm, int from) {
    std::set<int> found;
    const FamilyTable& t = standard_.Data.Table(family);
    for (int slot = from; slot <= t.SlotCount(); ++slot) found.insert(t.Items[static_cast<std::size_t>(slot)].Parm(parm));
    return found;
  };
  auto range = [](int first, int last) {
    std::set<int> all;
    for (int v = first; v <= last; ++v) all.insert(v);
    return all;
  };
  EXPECT_EQ(kinds(1, 1, 2), range(0, 16)) << "weapon subclasses";
  EXPECT_EQ(kinds(1, 33, 2), range(0, 5)) << "flight paths";
  EXPECT_EQ(kinds(9, 1, 2), range(0, 8)) << "propulsion types";
  EXPECT_EQ(kinds(11, 1, 2), range(0, 4)) << "unit types";
  // Slot 1 of family 7 is A0ADemolishStructure, whose Parm(1) is -1; starting at slot 2 keeps -1
  // out of the set so that it can equal 0..19.
  EXPECT_EQ(kinds(7, 1, 2), range(0, 19)) << "structure types";

  const ItemRecord& lab = Item(7, "QX-Lab");
  EXPECT_EQ(lab.Parm(1), 11);
  EXPECT_EQ(lab.Stri(6), "QSTLAB.PIE");
  const ItemRecord& ferry = Item(11, "QU-Ferry");
  EXPECT_EQ(ferry.Parm(1), 4);
  EXPECT_EQ(ferry.Stri(2), "QP-Rotor");
  const ItemRecord& juggernaut = Item(11, "QU-Juggernaut");
  EXPECT_EQ(juggernaut.Parm(1), 3);
  EXPECT_EQ(juggernaut.Stri(1), "QB-Titan");
  EXPECT_EQ(juggernaut.Stri(4), "ZNULLSENSOR");  // an empty component is the null item
  // The new propulsions draw the chassis their templates use.
  const ItemRecord& hopper = Item(9, "QP-Hopper");
  EXPECT_EQ(hopper.Parm(1), 6);
  EXPECT_EQ(hopper.Stri(2), "QB-Skiff");
  // The left model of Hopper's triple is "0", the same text the graphics test accepts in place of
  // a file name.
  EXPECT_EQ(hopper.Stri(3), "0");
  EXPECT_EQ(hopper.Stri(4), "QJTHOP.PIE");
  EXPECT_EQ(Item(9, "QP-Skids").Parm(1), 4);
  EXPECT_EQ(Item(9, "QP-Rotor").Parm(1), 7);
}

struct PlacedCase {
  int family;
  const char* id;
  const char* previous;  // the item just before it in the list
  const char* name;
  // Lets gtest print the ID of a failing case instead of the raw bytes of the struct.
  friend void PrintTo(const PlacedCase& c, std::ostream* os) { *os << c.id; }
};

class SampleExpansionTest : public SampleStandardTest, public ::testing::WithParamInterface<PlacedCase> {};

// The expansion database edits what the others loaded: new items stand where
// their neighbour fields put them, known IDs are replaced in place.
TEST_P(SampleExpansionTest, PlacesEveryRecordByItsNeighbours) {
  ASSERT_EQ(result_, kLoadOk) << error_;
  const PlacedCase& c = GetParam();
  const int slot = FindItem(c.family, standard_.Data, c.id);
  // Requiring a slot above 1 both proves the item exists and makes slot - 1 a real item rather
  // than index 0.
  ASSERT_GT(slot, 1) << c.id;
  const FamilyTable& t = standard_.Data.Table(c.family);
  // Checks by neighbour, so the test does not depend on absolute slot numbers that shift as items
  // are added.
  EXPECT_EQ(t.Items[static_cast<std::size_t>(slot - 1)].ID, c.previous) << c.id;
  EXPECT_EQ(t.Items[static_cast<std::size_t>(slot)].Name, c.name) << c.id;
}

INSTANTIATE_TEST_SUITE_P(
    Records, SampleExpansionTest,
    ::testing::Values(PlacedCase{1, "QW-Nullifier", "QW-PhotonBeam", "Nullifier Pulse"},
                      PlacedCase{1, "QW-Starlance", "QW-Nullifier", "Starlance Orbital Strike"},
                      PlacedCase{1, "QW-Longbow", "QW-Scatter", "Longbow Seeker"},  // in front of QW-Seismic
                      PlacedCase{1, "QW-Seismic", "QW-Longbow", "Seismic Charge"},
                      PlacedCase{1, "QW-Scatter", "QW-TalonPod", "Scatter Rocket Battery"},
                      PlacedCase{1, "QW-Shockwave", "QW-Firebrand", "Shockwave Emitter"},
                      PlacedCase{3, "QE-Shroud", "QE-Scrambler", "Shroud Field Generator"},
                      PlacedCase{8, "QB-Titan", "QB-CybFrame", "Titan Exoframe"},
                      PlacedCase{9, "QP-Legs", "QP-Hopper", "Cyborg Legs"},  // replaced where it stood
                      PlacedCase{9, "QP-Skids", "QP-Hover", "Glacier Skids"},
                      PlacedCase{9, "QP-Hopper", "QP-Skids", "Leap Thrusters"},
                      PlacedCase{9, "QP-Lift", "QP-Rotor", "Lift Jets"},
                      PlacedCase{7, "QX-Lab", "QX-Research", "Field Laboratory"},
                      PlacedCase{11, "QU-Juggernaut", "QU-CybEngineer", "Juggernaut Cyborg"},
                      PlacedCase{11, "QU-Pulser", "QU-Torch", "Shockwave Skiff"},
                      PlacedCase{14, "QM-Relic", "QM-Spire", "Precursor Reliquary"}),
    [](const ::testing::TestParamInfo<PlacedCase>& info) {
      // gtest parameter names may hold only letters, digits and underscores, so each '-' becomes
      // '_'.
      std::string name = info.param.id;
      for (char& ch : name) {
        if (ch == '-') ch = '_';
      }
      return name;
    });

TEST_F(SampleStandardTest, ExpansionReplacesKnownItemsWhole) {
  ASSERT_EQ(result_, kLoadOk) << error_;
  const ItemRecord& relic = Item(14, "QM-Relic");
  EXPECT_NE(relic.Flags & 0x100U, 0U);  // indestructible now
  const ItemRecord& legs = Item(9, "QP-Legs");
  // The whole Stris vector is compared, including the empty entry at index 0, so any entry left
  // over from the earlier record would show up as an extra element.
  const std::vector<std::string> stris{"",          "QPLLEGS.PIE", "QB-CybFrame", "QplLegs.Pie",
                                       "QplLegs.Pie", "QB-Titan",  "QplLegs.Pie", "QplLegs.Pie"};
  EXPECT_EQ(legs.Stris, stris);
}

TEST_F(SampleStandardTest, TemplatesTakeComponentDefaultsFromTheSection) {
  ASSERT_EQ(result_, kLoadOk) << error_;
  // "Body=" and "Sensor=" lines set the components of records that leave them empty.
  const ItemRecord& gunner = Item(11, "QU-Gunner");
  EXPECT_EQ(gunner.Stri(1), "QB-Skiff");
  EXPECT_EQ(gunner.Stri(2), "QP-HalfTrack");
  EXPECT_EQ(gunner.Stri(4), "QS-Internal");
  EXPECT_EQ(gunner.Stri(6), "ZNULLECM");
  EXPECT_EQ(gunner.Parm(3), 1);
  const ItemRecord& engineer = Item(11, "QU-CybEngineer");
  EXPECT_EQ(engineer.Parm(1), 2);  // cyborg
  EXPECT_EQ(engineer.Parm(3), 5);  // construction turret
  EXPECT_EQ(engineer.Stri(1), "QB-CybFrame");
  EXPECT_EQ(engineer.Stri(2), "QP-Legs");
  EXPECT_EQ(Item(11, "QU-Spotter").Parm(3), 2);
  EXPECT_EQ(Item(11, "QU-Jammer").Parm(3), 3);
  EXPECT_EQ(Item(11, "QU-Mender").Parm(3), 4);
  EXPECT_EQ(Item(11, "QU-Overseer").Parm(3), 6);
  // The null template has no turret family.
  EXPECT_EQ(Item(11, "ZNULLDESIGN").Parm(3), 0);
}

TEST_F(SampleStandardTest, StructuresNameFunctionsAndTurretsThatExist) {
  ASSERT_EQ(result_, kLoadOk) << error_;
  const FamilyTable& strux = standard_.Data.Table(7);
  // The loop starts at slot 1, so A0ADemolishStructure is held to the same rules as the other
  // structures.
  for (int slot = 1; slot <= strux.SlotCount(); ++slot) {
    const ItemRecord& s = strux.Items[static_cast<std::size_t>(slot)];
    const int type = s.Parm(1);
    // These structure types must name an existing function in Stri(4). Any non-empty Stri(4) is
    // checked against family 10 as well, so a function named by a type outside this list must also
    // exist.
    const bool needsFunction = type == 5 || type == 6 || type == 8 || type == 12 || type == 14 || type == 16 ||
                               type == 17 || type == 18;
    if (needsFunction) {
      EXPECT_TRUE(Has(10, s.Stri(4))) << s.ID;
    }
    if (!s.Stri(4).empty()) {
      EXPECT_TRUE(Has(10, s.Stri(4))) << s.ID << " function " << s.Stri(4);
    }
    // Parm(16) gives the family of the turret named in Stri(1), and 0 skips the check.
    // QX-SensorPylon has Parm(16) 2, so QS-Spotter is looked up in family 2.
    if (s.Parm(16) != 0) {
      EXPECT_TRUE(Has(s.Parm(16), s.Stri(1))) << s.ID;
    }
    EXPECT_TRUE(Has(2, s.Stri(2))) << s.ID;
    EXPECT_TRUE(Has(3, s.Stri(3))) << s.ID;
    // Parm(5) must lie in 1..16 for every structure, slot 1 included.
    EXPECT_GE(s.Parm(5), 1);
    EXPECT_LE(s.Parm(5), 16);
  }
  const ItemRecord& pylon = Item(7, "QX-SensorPylon");
  EXPECT_EQ(pylon.Parm(16), 2);
  EXPECT_EQ(pylon.Stri(1), "QS-Spotter");
  EXPECT_EQ(pylon.Stri(6), "QSTPYLON.PIE");
  const ItemRecord& factory = Item(7, "QX-Factory");
  EXPECT_EQ(factory.Parm(1), 14);
  EXPECT_EQ(factory.Parm(2), 5);
  EXPECT_EQ(factory.Parm(5), 3);
  EXPECT_EQ(factory.Stri(5), "QMTPAV3.PIE");
  EXPECT_EQ(Item(7, "A0ADemolishStructure").Parm(1), -1);

  // The wall function names the corner wall that finishes a wall line.
  const ItemRecord& wallFunction = Item(10, "QF-WallSegment");
  EXPECT_EQ(wallFunction.Parm(1), 7);
  EXPECT_EQ(wallFunction.Stri(1), "QX-WallCorner");
  EXPECT_EQ(Item(7, "QX-WallCorner").Parm(1), 2);
  const ItemRecord& weaponUpgrade = Item(10, "QF-SlugBoost");
  // QF-SlugBoost stores numbers as text in its Stris, as "8" and "15" show.
  EXPECT_EQ(weaponUpgrade.Parm(2), 8);
  EXPECT_EQ(weaponUpgrade.Stri(1), "8");
  EXPECT_EQ(weaponUpgrade.Stri(5), "15");

  const ItemRecord& pine = Item(14, "QM-Spirepine");
  EXPECT_EQ(pine.Parm(1), 3);
  EXPECT_EQ(pine.Stri(1), "QFtPine.Pie");
  EXPECT_NE(pine.Flags & 0x200U, 0U);
  EXPECT_NE(Item(14, "QM-Boulder").Flags & 0x100U, 0U);
}

TEST_F(SampleStandardTest, ResearchTreeIsOrderedAndReferencesExist) {
  ASSERT_EQ(result_, kLoadOk) << error_;
  const FamilyTable& topics = standard_.Data.Table(12);
  std::set<std::string> grantedFunctions;
  // The topic in slot n must have Parm(1) equal to n * 10, so the topic in slot 3 holds 30; the
  // order of the list fixes these numbers.
  for (int slot = 1; slot <= topics.SlotCount(); ++slot) {
    const ItemRecord& t = topics.Items[static_cast<std::size_t>(slot)];
    EXPECT_EQ(t.Parm(1), slot * 10) << t.ID;
    EXPECT_FALSE(t.Stri(1).empty() || t.Stri(1) == "0") << t.ID << " has no left icon";
    bool hasTopicPrereq = false;
    // Prerequisites sit in triples starting at Stris[7], each one a kind, an ID and a third entry
    // that is not read here, so i + 1 < size is enough. Kind "0" points at a topic; any other kind
    // must be "1" and point at a structure. For QRS-Annex, Stris[7..12] give the topic
    // QRS-Engineering and the structure QX-Research.
    for (std::size_t i = 7; i + 1 < t.Stris.size(); i += 3) {
      const std::string& kind = t.Stris[i];
      const std::string& id = t.Stris[i + 1];
      if (kind == "0") {
        hasTopicPrereq = true;
        const int pre = FindItem(12, standard_.Data, id);
        ASSERT_GT(pre, 0) << t.ID << " needs unknown topic " << id;
        // Prerequisites come first, so the tree has no cycle and the AI order holds.
        EXPECT_LT(pre, slot) << t.ID << " needs " << id;
        // A prerequisite's Parm(2) must be at least the topic's own, so Parm(2) never grows along
        // a chain of prerequisites.
        EXPECT_GE(topics.Items[static_cast<std::size_t>(pre)].Parm(2), t.Parm(2)) << t.ID;
      } else {
        EXPECT_EQ(kind, "1") << t.ID;
        EXPECT_TRUE(Has(7, id)) << t.ID << " needs unknown structure " << id;
      }
    }
    // A topic with no topic prerequisite must be auto-enabled or have Parm(2) 5; QRS-Refining has
    // both.
    if (!hasTopicPrereq) {
      EXPECT_TRUE(t.AutoEnable != 0 || t.Parm(2) == 5) << t.ID;
    }
    if (t.Stri(3) != "0") {
      EXPECT_TRUE(Has(13, t.Stri(3))) << t.ID;
    }
    // Parm(4) gives the family of the item named in Stri(6): QRS-Annex has 7 and QX-ResearchMod,
    // while QRS-Bracing has 0 and keeps an icon file in Stri(4).
    if (t.Parm(4) > 0) {
      EXPECT_TRUE(Has(t.Parm(4), t.Stri(6))) << t.ID;
    }
    // Refs holds results as (family, added ID, replaced ID) triples, so its size must be a
    // multiple of 3, and std::stoi throws on a family that is not a number. Added IDs that are
    // empty or "0", and replaced IDs that are "0", are not looked up.
    ASSERT_EQ(t.Refs.size() % 3, 0U) << t.ID;
    for (std::size_t i = 0; i + 2 < t.Refs.size(); i += 3) {
      const int family = std::stoi(t.Refs[i]);
      const std::string& added = t.Refs[i + 1];
      const std::string& replaced = t.Refs[i + 2];
      ASSERT_GE(family, 1) << t.ID;
      ASSERT_LE(family, 10) << t.ID;
      if (!added.empty() && added != "0") {
        EXPECT_TRUE(Has(family, added)) << t.ID << " gives " << added;
      }
      if (replaced != "0") {
        EXPECT_TRUE(Has(family, replaced)) << t.ID << " retires " << replaced;
      }
      // Only family 10 additions are gathered. Functions whose Parm(1) is below 8, such as
      // QF-WallSegment with 7, are exempt from the check below.
      if (family == 10) grantedFunctions.insert(added);
    }
  }
  // Every upgrade is granted by some topic.
  const FamilyTable& functions = standard_.Data.Table(10);
  for (int slot = 1; slot <= functions.SlotCount(); ++slot) {
    const ItemRecord& f = functions.Items[static_cast<std::size_t>(slot)];
    if (f.Parm(1) >= 8) {
      EXPECT_TRUE(grantedFunctions.count(f.ID)) << f.ID << " is never granted";
    }
  }

  const ItemRecord& annex = Item(12, "QRS-Annex");
  EXPECT_EQ(annex.Parm(2), 3);
  EXPECT_EQ(annex.Parm(3), 1400);
  EXPECT_EQ(annex.Parm(4), 7);
  EXPECT_EQ(annex.Stri(6), "QX-ResearchMod");
  EXPECT_EQ(annex.Stri(1), "IMAGE_RES_STRUCTURETECH");
  EXPECT_EQ(annex.Stri(2), "IMAGE_RES_COMPUTERTECH");
  EXPECT_EQ(annex.Stri(3), "0");
  const std::vector<std::string> annexPrereqs{"0", "QRS-Engineering", "", "1", "QX-Research", ""};
  // Stris has seven fixed entries (indices 0..6) before the prerequisite triples, so two triples
  // make 13 entries.
  ASSERT_EQ(annex.Stris.size(), 7U + annexPrereqs.size());
  EXPECT_TRUE(std::equal(annexPrereqs.begin(), annexPrereqs.end(), annex.Stris.begin() + 7));
  const std::vector<std::string> annexResults{"7", "QX-ResearchMod", "0", "10", "QF-ResearchBoost", "0"};
  EXPECT_EQ(annex.Refs, annexResults);

  const ItemRecord& refining = Item(12, "QRS-Refining");
  EXPECT_NE(refining.AutoEnable, 0);
  EXPECT_EQ(refining.Parm(2), 5);
  EXPECT_NE(refining.Flags & 0x100U, 0U);  // major research
  EXPECT_NE(Item(12, "QRS-Veil").Flags & 0x200U, 0U);
  EXPECT_EQ(Item(12, "QRS-Bracing").Parm(4), 0);
  EXPECT_EQ(Item(12, "QRS-Bracing").Stri(4), "QICGEAR.PIE");
  // A result with no new item only retires the old one.
  const ItemRecord& rail = Item(12, "QRS-Rail");
  ASSERT_EQ(rail.Refs.size(), 6U);
  EXPECT_EQ(rail.Refs[3], "7");
  EXPECT_EQ(rail.Refs[4], "");
  EXPECT_EQ(rail.Refs[5], "QX-Hardpoint");

  const ItemRecord& message = Item(13, "QMSG-Rail");
  EXPECT_EQ(message.Stri(1), "res_systech.rpl");
  EXPECT_EQ(message.Stri(6), "Rail Lance prototype tested successfully.");
  EXPECT_EQ(message.Stri(9), "");
}

TEST_F(SampleStandardTest, TablesAreFilled) {
  ASSERT_EQ(result_, kLoadOk) << error_;
  const WarheadChart& chart = standard_.Data.Warheads;
  // Chart rows and columns are read from index 1.
  EXPECT_EQ(chart.Rows[1].Values[1], 140);
  EXPECT_EQ(chart.Rows[4].Values[13], 250);
  EXPECT_EQ(chart.Rows[6].Values[9], 200);
  int structureColumns = 0;
  // Exactly 4 of the kWarheadColumns columns may be structure columns, and column 10 (SOFT) is one
  // of them.
  for (int c = 1; c <= kWarheadColumns; ++c) {
    if (chart.Columns[static_cast<std::size_t>(c)].IsStructure) ++structureColumns;
  }
  EXPECT_EQ(structureColumns, 4);
  EXPECT_TRUE(chart.Columns[10].IsStructure);
  EXPECT_EQ(chart.Columns[10].GameName, "SOFT");
  EXPECT_EQ(chart.Columns[9].GameName, "Lift");
  EXPECT_EQ(chart.Columns[1].Label, "LEGS");
  // Each row reads (display name, game code): reports show the first, the
  // stats files write the second, which the game knows in capitals.
  for (int r = 1; r <= kWarheadRows; ++r) {
    const WarheadRow& row = chart.Rows[static_cast<std::size_t>(r)];
    EXPECT_FALSE(row.GameCode.empty()) << r;
    EXPECT_FALSE(row.DisplayName.empty()) << r;
    // GameCode must equal its own upper-case form while DisplayName must differ from it, so a
    // display name with no lower-case letter fails.
    EXPECT_EQ(row.GameCode, ToUpperAscii(row.GameCode)) << r;
    EXPECT_NE(row.DisplayName, ToUpperAscii(row.DisplayName)) << r;
  }
  EXPECT_EQ(chart.Rows[1].DisplayName, "Anti Personnel");
  EXPECT_EQ(chart.Rows[1].GameCode, "ANTI PERSONNEL");
  EXPECT_EQ(chart.Rows[6].DisplayName, "Anti Aircraft");

  const TerrainTable& terrain = standard_.Data.Terrain;
  EXPECT_EQ(terrain.Rows[1].Values[7], 150);  // wheels on road
  EXPECT_EQ(terrain.Rows[5].Values[8], 140);  // hover on water
  EXPECT_EQ(terrain.Rows[8].Values[12], 100);
  // The range-for covers every element of Rows, index 0 included, and each one must hold 100 in
  // column 0.
  for (const auto& row : terrain.Rows) {
    EXPECT_EQ(row.Values[0], 100);
  }
}

TEST_F(SampleStandardTest, GraphicsAndSoundsCoverEveryKindTheEditorsUse) {
  ASSERT_EQ(result_, kLoadOk) << error_;
  const NamedFileList& graphics = standard_.Graphics;
  // Count and At count from 1, as in NamedFileList's own tests.
  EXPECT_EQ(graphics.Count(), 117);
  std::set<int> kinds;
  for (int i = 1; i <= graphics.Count(); ++i) kinds.insert(graphics.At(i).Kind);
  // The kinds in use must be exactly 1..12, the non-zero values that GraphicKindFromWord returns.
  EXPECT_EQ(kinds, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  const int hover = graphics.Find("hover skirt, light");
  ASSERT_GT(hover, 0);
  EXPECT_EQ(graphics.At(hover).Kind, 8);
  EXPECT_EQ(graphics.At(hover).File, "qplhovsl.pie");
  EXPECT_EQ(standard_.Sounds.Count(), 15);
  const int silence = standard_.Sounds.Find("Silence");
  ASSERT_GT(silence, 0);
  EXPECT_EQ(standard_.Sounds.At(silence).File, "silence.wav");

  // Every model file an item names is offered in the graphics list.
  std::set<std::string> files;
  for (int i = 1; i <= graphics.Count(); ++i) files.insert(graphics.At(i).File);
  // "0" is accepted in place of a file name, as in QP-Hopper's triple.
  const auto offered = [&](const std::string& file) { return file == "0" || files.count(file) > 0; };
  for (int f : {1, 2, 3, 4, 5, 8, 9, 14}) {
    const FamilyTable& table = standard_.Data.Table(f);
    for (int slot = 1; slot <= table.SlotCount(); ++slot) {
      const ItemRecord& item = table.Items[static_cast<std::size_t>(slot)];
      // From Stri(2) on, family 9 holds chassis triples rather than file names, so only its
      // Stri(1) is checked. Family 14 also checks only Stri(1), weapons check eight Stris, and the
      // other families check Stri(1) and Stri(2).
      const std::vector<int> modelStris = f == 1 ? std::vector<int>{1, 2, 3, 4, 5, 6, 7, 10}
                                          : f == 9 ? std::vector<int>{1}
                                          : f == 14 ? std::vector<int>{1}
                                                    : std::vector<int>{1, 2};
      for (int s : modelStris) {
        EXPECT_TRUE(offered(item.Stri(s))) << item.ID << " Stris " << s << " " << item.Stri(s);
      }
    }
  }
}

TEST_F(SampleStandardTest, WrfTemplatesListEveryCompiledFile) {
  ASSERT_EQ(result_, kLoadOk) << error_;
  ASSERT_EQ(standard_.UsedWrfCount(), 5);
  std::vector<std::string> used;
  std::set<std::string> listed;
  for (int i = 1; i <= standard_.UsedWrfCount(); ++i) {
    // UsedWrfs holds indices into Wrfs, counted from 1, in the order they are used; at() throws if
    // an index runs past Wrfs.
    const WrfEntry& wrf = standard_.Wrfs.at(static_cast<std::size_t>(standard_.UsedWrfs[static_cast<std::size_t>(i)]));
    used.push_back(wrf.ID);
    for (const auto& line : wrf.Lines) {
      // Every line must have the form tag:value. Lines whose tag is empty or starts with '*', and
      // FOLDER lines, name no output file and are skipped.
      const auto colon = line.find(':');
      ASSERT_NE(colon, std::string::npos) << line;
      const std::string tag = line.substr(0, colon);
      const std::string value = line.substr(colon + 1);
      if (tag.empty() || tag[0] == '*' || tag == "FOLDER") continue;
      // The first "*T" in a value is replaced once for each level, so a value such as
      // cam*TTech.vlo lists cam1Tech.vlo, cam2Tech.vlo and cam3Tech.vlo. A value without *T is
      // inserted three times, and the set keeps it only once.
      for (char level : {'1', '2', '3'}) {
        std::string name = value;
        if (const auto m = name.find("*T"); m != std::string::npos) name.replace(m, 2, 1, level);
        listed.insert(name);
      }
    }
  }
  EXPECT_EQ(used, (std::vector<std::string>{"Stats", "Scripts", "MultiRes", "Messages", "CamTech"}));
  const char* compiled[] = {
      "Weapons.txt", "WeaponSounds.txt", "Brain.txt", "Sensor.txt", "ECM.txt", "Repair.txt", "Construction.txt",
      "Defaults.slo", "defaults.vlo", "Body.txt", "Propulsion.txt", "BodyPropulsionIMD.txt", "Templates.txt",
      "AssignWeapons.txt", "Structures.txt", "StructureWeapons.txt", "StructureFunctions.txt", "Features.txt",
      "StructureModifier.txt", "WeaponModifier.txt", "PropulsionType.txt", "TerrainTable.txt", "Research.txt",
      "PRResearch.txt", "ResearchStruct.txt", "ResearchFunctions.txt", "ResultComponent.txt", "RedComponents.txt",
      "ResultStructure.txt", "RedStructure.txt", "ResMessages1.txt", "ResMessages12.txt", "ResMessages2.txt",
      "ResMessages23.txt", "ResMessages3.txt", "ResMessagesAll.txt", "ResStrings.txt", "camTech.slo",
      "cam1Tech.vlo", "cam2Tech.vlo", "cam3Tech.vlo", "Functions.txt", "Upgrades.txt", "Names.txt",
      "AutoEnable.slo", "AutoEnable.vlo"};
  for (const char* file : compiled) {
    EXPECT_TRUE(listed.count(file)) << file << " is in no WRF template";
  }

  const WrfEntry& jumper = standard_.Wrfs.at(static_cast<std::size_t>(standard_.UsedWrfs[5]));
  // The fifth used template, CamTech, keeps the *T placeholder in its file name.
  EXPECT_EQ(jumper.WrfFile, "camtech*T.wrf");
  ASSERT_FALSE(jumper.Lines.empty());
  EXPECT_EQ(jumper.Lines.front(), "FOLDER:stats");
  const WrfEntry& scripts = standard_.Wrfs.at(static_cast<std::size_t>(standard_.UsedWrfs[2]));
  EXPECT_EQ(scripts.WrfFile, "scripts.wrf");
  // Comment lines of a WRF block are not kept.
  for (const auto& line : scripts.Lines) {
    // rfind("//", 0) returns 0 only when the line begins with //, so no kept line may start that
    // way.
    EXPECT_NE(line.rfind("//", 0), 0U) << line;
  }
}

struct HelpSection {
  const char* section;
  int lastTopic;
};

class SampleHelpTest : public ::testing::TestWithParam<HelpSection> {};

TEST_P(SampleHelpTest, EveryWindowHasHelpTexts) {
  const HelpSection& h = GetParam();
  // Topic 0 answers for controls without a help number of their own.
  const std::string general = HelpText(kDataDir, h.section, 0);
  EXPECT_FALSE(general.empty()) << h.section;
  EXPECT_EQ(general.find(']'), std::string::npos);
  EXPECT_EQ(general.find('}'), std::string::npos);
  // lastTopic is the highest number with text, and the next number must give an empty string, so
  // formMaster has text for 112 and none for 113.
  EXPECT_FALSE(HelpText(kDataDir, h.section, h.lastTopic).empty()) << h.section << " " << h.lastTopic;
  EXPECT_TRUE(HelpText(kDataDir, h.section, h.lastTopic + 1).empty()) << h.section;
}

INSTANTIATE_TEST_SUITE_P(Windows, SampleHelpTest,
                         ::testing::Values(HelpSection{"formMaster", 112}, HelpSection{"formMain", 156},
                                           HelpSection{"formRepair", 117}, HelpSection{"formBody", 122},
                                           HelpSection{"formUnits", 112}, HelpSection{"formStrucs", 128},
                                           HelpSection{"formResch", 117}, HelpSection{"formFuncs", 104},
                                           HelpSection{"formModify", 102}, HelpSection{"formTerrain", 102}),
                         [](const ::testing::TestParamInfo<HelpSection>& info) { return std::string(info.param.section); });

TEST(SampleFormatTest, EveryWeaponsStatsColumnHasADisplayName) {
  std::set<std::string> names;
  // Columns 1..52 each need a name of their own; 53 lies outside them and gives the "<unknown>"
  // marker.
  for (int column = 1; column <= 52; ++column) {
    const std::string name = GetDisplayName(kDataDir, "Wp", column);
    EXPECT_NE(name, "<unknown>") << column;
    EXPECT_FALSE(name.empty()) << column;
    EXPECT_TRUE(names.insert(name).second) << "column " << column << " repeats " << name;
  }
  EXPECT_EQ(GetDisplayName(kDataDir, "Wp", 53), "<unknown>");
  EXPECT_EQ(GetDisplayName(kDataDir, "Wp", 1), "Internal ID");
  EXPECT_EQ(GetDisplayName(kDataDir, "Wp", 40), "Warhead Type");
}

}  // namespace
}  // namespace qlmw
