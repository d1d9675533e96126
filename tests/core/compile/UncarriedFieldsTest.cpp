// What a rebuild keeps of an item the stats files cannot carry, and what it
// takes from them.

#include <gtest/gtest.h>

#include <functional>

#include "compile/UncarriedFields.h"
#include "CompileTestData.h"
#include "model/ItemOps.h"
#include "model/ResearchLinks.h"

namespace qlmw {
namespace {

using test::AddSlot;

// Data in which the items below look their systems and results up.
DataSet Known() {
  // Starts from the small standard data and adds the systems, chassis and structure that the cases
  // below look up by ID.
  DataSet d = test::SmallStandard();
  // Each tuple holds the family, the ID and the value for parameter 1. EyeInside (0) and EyeMast
  // (1) give two sensors that differ only in that value.
  for (auto [f, id, kind] : {std::tuple{Family::Sensors, "EyeInside", 0}, std::tuple{Family::Sensors, "EyeMast", 1},
                             std::tuple{Family::ECMs, "JamTurret", 1}, std::tuple{Family::Chassis, "Body1", 0},
                             std::tuple{Family::Structures, "Lab", 0}}) {
    // NewRecord takes the family as its number, so records of every family are built the same way.
    ItemRecord r = NewRecord(static_cast<int>(f));
    r.ID = id;
    r.SetParm(1, kind);
    AddSlot(d, f, r);
  }
  return d;
}

// The three steps are chained: before changes a fresh record, read changes a copy of before, and
// kept changes a copy of read. Each case only has to say what differs at its step.
struct KeepCase {
  const char* name;
  Family family;
  std::function<void(ItemRecord&)> before;  // the item as it was (from a fresh record)
  std::function<void(ItemRecord&)> read;    // what the stats files gave back (from before)
  std::function<void(ItemRecord&)> kept;    // the expected result (from read)
};
// GoogleTest finds this PrintTo overload and shows the case name in failure output in place of the
// struct's bytes.
void PrintTo(const KeepCase& c, std::ostream* os) { *os << c.name; }

class KeepTest : public testing::TestWithParam<KeepCase> {};

TEST_P(KeepTest, KeepsWhatTheFilesCannotSayAndTakesWhatTheySay) {
  const KeepCase& c = GetParam();
  const DataSet data = Known();
  // The ID "Item" is also what the message case passes to MessageLineKey.
  ItemRecord before = NewRecord(static_cast<int>(c.family));
  before.ID = "Item";
  before.Name = "Item";
  c.before(before);
  ItemRecord read = before;
  read.Parms.resize(read.Parms.size() + 2);  // the reader's arrays may be longer
  c.read(read);
  // The expected result starts from what was read, so a case that keeps nothing (kNothing) expects
  // exactly the read values.
  ItemRecord expected = read;
  c.kept(expected);
  // Keep changes read in place. It compares read with before and uses the data for lookups, such
  // as sensor kinds and research results.
  UncarriedFields::Keep(static_cast<int>(c.family), before, data, read);
  // Same is used here and not ==, because read's arrays are longer than expected's would be once
  // Keep has run.
  EXPECT_TRUE(UncarriedFields::Same(read, expected)) << c.name;
  // When nothing should change, read must equal before entirely, array lengths included. So Keep
  // is expected to give back the old record itself, not an equal copy.
  if (UncarriedFields::Same(expected, before)) {
    EXPECT_EQ(read, before) << "an unchanged item is the item as it was";
  }
}

// The kept step for cases where the values read from the files are the answer.
const auto kNothing = [](ItemRecord&) {};

INSTANTIATE_TEST_SUITE_P(
    Cases, KeepTest,
    testing::Values(
        KeepCase{"ChassisHitPointsHaveNoColumn", Family::Chassis, [](ItemRecord& r) { r.SetParm(4, 80); },
                 [](ItemRecord& r) { r.SetParm(4, 0); }, [](ItemRecord& r) { r.SetParm(4, 80); }},
        KeepCase{"AChangedCostComesWithTheLostHitPointsKept", Family::Chassis,
                 [](ItemRecord& r) {
                   // Cost changes 40 to 55 and is taken. Hit points, which have no column, come
                   // back as 0 from the files and must be restored to 80.
                   r.SetParm(2, 40);
                   r.SetParm(4, 80);
                 },
                 [](ItemRecord& r) {
                   r.SetParm(2, 55);
                   r.SetParm(4, 0);
                 },
                 [](ItemRecord& r) { r.SetParm(4, 80); }},
        KeepCase{"ACostOfNoneIsWrittenAsOne", Family::Chassis, [](ItemRecord& r) { r.SetParm(2, 0); },
                 [](ItemRecord& r) { r.SetParm(2, 1); }, [](ItemRecord& r) { r.SetParm(2, 0); }},
        KeepCase{"NoTechLevelComesBackAsAll", Family::Weapons, [](ItemRecord& r) { r.Flags = 0; },
                 [](ItemRecord& r) { r.Flags = kFlagTechMask | 0x6000; }, [](ItemRecord& r) { r.Flags = 0; }},
        KeepCase{"AnotherTechLevelIsTaken", Family::Weapons, [](ItemRecord& r) { r.Flags = 0x2001; },
                 [](ItemRecord& r) { r.Flags = 0x2004; }, kNothing},
        KeepCase{"ASilentFiringSoundIsWrittenAsSilence", Family::Weapons,
                 [](ItemRecord& r) { r.SetStri(8, "-1"); }, [](ItemRecord& r) { r.SetStri(8, "silence.wav"); },
                 [](ItemRecord& r) { r.SetStri(8, "-1"); }},
        KeepCase{"AnotherSoundIsTaken", Family::Weapons, [](ItemRecord& r) { r.SetStri(8, "-1"); },
                 [](ItemRecord& r) { r.SetStri(8, "boom.wav"); }, kNothing},
        KeepCase{"ABlastBitWithoutRadiusIsNotWritten", Family::Weapons,
                 [](ItemRecord& r) {
                   // The read clears a flag bit that before had set. The kept step expects Keep to
                   // put that bit back.
                   r.Flags = 0x40001 | 0x2000;
                   r.SetParm(24, 50);
                 },
                 [](ItemRecord& r) { r.Flags &= ~0x40000u; }, [](ItemRecord& r) { r.Flags |= 0x40000; }},
        KeepCase{"ModelExtensionsInAnyCase", Family::Features, [](ItemRecord& r) { r.SetStri(1, "QFtPine.Pie"); },
                 [](ItemRecord& r) { r.SetStri(1, "QFtPine.pie"); }, [](ItemRecord& r) { r.SetStri(1, "QFtPine.Pie"); }},
        KeepCase{"QuotesInANameComeBackAsApostrophes", Family::Features, [](ItemRecord& r) { r.Name = "A \"B\""; },
                 [](ItemRecord& r) { r.Name = "A ''B''"; }, [](ItemRecord& r) { r.Name = "A \"B\""; }},
        KeepCase{"AStructureWithoutTurretWritesNone", Family::Structures,
                 [](ItemRecord& r) {
                   // The structure's first string was "0". The files give it back empty, and Keep
                   // is expected to return "0".
                   r.Flags = 1;
                   r.SetStri(1, "0");
                   r.SetStri(2, "ZNULLSENSOR");
                   r.SetStri(3, "ZNULLECM");
                 },
                 [](ItemRecord& r) { r.SetStri(1, ""); }, [](ItemRecord& r) { r.SetStri(1, "0"); }},
        KeepCase{"ATemplatesInternalSensorBesideASensorTurret", Family::Templates,
                 [](ItemRecord& r) {
                   // The turret slot holds EyeMast (1 in Known) and the sensor slot EyeInside (0).
                   // The read puts the null sensor in the sensor slot, and Keep is expected to
                   // restore EyeInside.
                   r.SetParm(3, 2);
                   r.SetStri(3, "EyeMast");
                   r.SetStri(4, "EyeInside");
                   r.SetStri(5, "ZNULLREPAIR");
                   r.SetStri(6, "ZNULLECM");
                 },
                 [](ItemRecord& r) { r.SetStri(4, "ZNULLSENSOR"); }, [](ItemRecord& r) { r.SetStri(4, "EyeInside"); }},
        KeepCase{"ResultsInTheOrderOfTheFilesAndAnEcmResult", Family::Research,
                 [](ItemRecord& r) {
                   // Three results in the order JamTurret, Lab, MG1.
                   r.Flags = 1;
                   r.SetParm(3, 100);
                   r.SetStri(6, "0");
                   AddResult(r, {3, "JamTurret", "0"});
                   AddResult(r, {7, "Lab", "0"});
                   AddResult(r, {1, "MG1", "0"});
                 },
                 [](ItemRecord& r) {
                   // The files give back only MG1 and Lab, as flat triples of family number, ID
                   // and third value, in a different order.
                   r.Refs = {"1", "MG1", "0", "7", "Lab", "0"};
                 },
                 [](ItemRecord& r) {
                   // Expected: all three results in their old order. JamTurret is kept although
                   // the files dropped it.
                   r.Refs.clear();
                   AddResult(r, {3, "JamTurret", "0"});
                   AddResult(r, {7, "Lab", "0"});
                   AddResult(r, {1, "MG1", "0"});
                 }},
        KeepCase{"AResultTheFilesDropIsDropped", Family::Research,
                 [](ItemRecord& r) {
                   // Here the files keep only Lab, and with kNothing the expected result drops
                   // MG1. A result the files drop is not restored here.
                   r.Flags = 1;
                   r.SetParm(3, 100);
                   r.SetStri(6, "0");
                   AddResult(r, {7, "Lab", "0"});
                   AddResult(r, {1, "MG1", "0"});
                 },
                 [](ItemRecord& r) { r.Refs = {"7", "Lab", "0"}; }, kNothing},
        KeepCase{"MessageLineKeysAreWrittenFromTheId", Family::Messages, [](ItemRecord& r) { r.SetStri(6, "Hi"); },
                 [](ItemRecord& r) {
                   for (int line = 1; line <= 4; ++line) r.SetStri(1 + line, MessageLineKey("Item", line));
                 },
                 [](ItemRecord& r) {
                   // Those keys are expected to go back to empty, as they were before.
                   for (int line = 1; line <= 4; ++line) r.SetStri(1 + line, "");
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UncarriedFieldsTest, SameLooksAtValuesNotArrayLengthsOrListPositions) {
  ItemRecord a = NewRecord(static_cast<int>(Family::Weapons));
  a.ID = "W";
  ItemRecord b = a;
  // Longer arrays and a different list position must not count as a difference.
  b.Parms.resize(b.Parms.size() + 4);
  b.Stris.resize(b.Stris.size() + 2);
  b.ListPos = 3;
  EXPECT_TRUE(UncarriedFields::Same(a, b));
  // A changed value must count as a difference.
  b.SetParm(2, 1);
  EXPECT_FALSE(UncarriedFields::Same(a, b));
}

}  // namespace
}  // namespace qlmw
