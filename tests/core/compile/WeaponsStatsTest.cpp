/*
 * Tests the Weapons.txt side of the compiler. WeaponsWriter::Line turns one ItemRecord into a
 * comma-separated line, and WeaponsWriter::Write builds Weapons.txt and WeaponSounds.txt from a
 * project. WeaponsLineReader::Read parses a line back into a record, and WeaponSoundsReader::Apply
 * puts sound names back. Gun gives every parameter a distinct value, so the golden line shows
 * which parameter each column carries. The round trip compares a read-back record with the
 * original after WithoutLostFields drops what a line cannot hold.
 */
#include <gtest/gtest.h>

#include "compile/TextChecklist.h"
#include "compile/WeaponSoundsReader.h"
#include "compile/WeaponsLineReader.h"
#include "compile/WeaponsWriter.h"
#include "model/ItemOps.h"
#include "model/WeaponFields.h"
#include "CompileFakes.h"
#include "CompileTestData.h"

namespace qlmw {
namespace {

namespace wp = weapon_parm;
namespace wf = weapon_flag;

// Every parameter n holds 100 + n, except the enumerations.
ItemRecord Gun() {
  ItemRecord w = NewRecord(1);
  w.ID = "Gun";
  w.Name = "Gun \"Mk1\"";
  for (int i = 1; i <= wp::kCount; ++i) w.SetParm(i, 100 + i);
  // Enumerated parameters get in-range values instead, since out-of-range ones fail the write.
  w.SetParm(wp::kSubclass, 8);
  w.SetParm(wp::kWarhead, 1);
  w.SetParm(wp::kFlightPath, 2);
  w.SetParm(wp::kElevationDown, 30);
  for (int i = 1; i <= 10; ++i) w.SetStri(i, "s" + std::to_string(i));
  w.SetStri(8, "-1");
  w.SetStri(9, "-1");
  w.Flags = wf::kMoveFire | wf::kThermal | wf::kRotates | wf::kFaceCamera | wf::kLightsWorld | wf::kBlast |
            wf::kGround | kFlagDesignable;
  return w;
}

// Columns follow their own order, not parameter order: cost 102 comes before 106, the strings
// start with s2, and elevation down 30 is written as -30. The three zeros are the incendiary
// columns, left empty while that flag is off.
const std::string kGunLine =
    "Gun,Level All,102,103,106,104,105,107,s2,s1,s3,s4,s5,s6,s7,s10,110,111,112,113,117,116,118,120,121,"
    "123,124,125,0,0,0,132,126,130,131,YES,HEAT,MACHINE GUN,HOMING-DIRECT,ANTI TANK,180,114,-30,YES,NO,108,109,"
    "YES,134,0,119,1";

// With no target flags, the null row writes 100 in the target column, the same as both kinds.
const std::string kNullLine =
    "ZNULLWEAPON,Level All,0,0,0,0,0,0,,,,,,,,,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,NO,MISC,CANNON,DIRECT,"
    "ANTI PERSONNEL,0,0,0,NO,NO,0,0,NO,0,100,0,0";

TEST(WeaponsWriterTest, GoldenLineForEveryColumn) {
  std::string line;
  ASSERT_FALSE(WeaponsWriter::Line(Gun(), false, test::SampleChart(), line).Failed());
  EXPECT_EQ(line, kGunLine);
}

TEST(WeaponsWriterTest, IncendiaryColumnsRunDurationDamageRadius) {
  ItemRecord w = Gun();
  w.Flags |= wf::kIncendiary;
  std::string line;
  ASSERT_FALSE(WeaponsWriter::Line(w, false, test::SampleChart(), line).Failed());
  std::string expected = kGunLine;
  // Incendiary columns are written time, damage, radius, so parameters 127, 129 and 128 appear in
  // that order.
  expected.replace(expected.find(",0,0,0,132,"), 11, ",127,129,128,132,");
  EXPECT_EQ(line, expected);
  // Reading puts each column back where it came from, not where its place suggests.
  ItemRecord back = NewRecord(1);
  ASSERT_EQ(WeaponsLineReader::Read(back, line, test::SampleChart()), 0);
  EXPECT_EQ(back.Parm(wp::kIncendiaryTime), 127);
  EXPECT_EQ(back.Parm(wp::kIncendiaryDamage), 129);
  EXPECT_EQ(back.Parm(wp::kIncendiaryRadius), 128);
}

TEST(WeaponsWriterTest, NullRowWritesMiscAndNoVtolOrDesign) {
  ItemRecord null = NewRecord(1);
  null.ID = "ZNULLWEAPON";
  // VtolRuns and the designable flag are set only to show that the null row ignores them.
  null.SetParm(wp::kVtolRuns, 3);
  null.Flags = kFlagDesignable;
  std::string line;
  ASSERT_FALSE(WeaponsWriter::Line(null, true, test::SampleChart(), line).Failed());
  EXPECT_EQ(line, kNullLine);
}

TEST(WeaponsWriterTest, ValuesOutsideTheirTablesFailTheCompile) {
  // Subclass 17 and -1, flight path 6 and warhead 6 fall outside their tables; each must fail with
  // kErrOutOfRange.
  const std::pair<int, int> bad[] = {{wp::kSubclass, 17}, {wp::kSubclass, -1}, {wp::kFlightPath, 6}, {wp::kWarhead, 6}};
  for (auto [parm, value] : bad) {
    ItemRecord w = Gun();
    w.SetParm(parm, value);
    std::string line;
    CompileError e = WeaponsWriter::Line(w, false, test::SampleChart(), line);
    EXPECT_EQ(e.Number, kErrOutOfRange) << parm << "=" << value;
  }
}

class WeaponsFilesTest : public testing::Test {
 protected:
  WeaponsFilesTest() {
    for (const char* id : {"AA", "CC", "Bb"}) {
      ItemRecord w = NewRecord(1);
      w.ID = id;
      w.SetStri(8, std::string(id) + ".wav");
      w.SetStri(9, "-1");
      test::AddSlot(standard, Family::Weapons, w);
    }
    ItemRecord excluded = NewRecord(1);
    excluded.ID = "ZZ";
    // ZZ is excluded and must not appear in either file.
    excluded.Excluded = kByteTrue;
    test::AddSlot(standard, Family::Weapons, excluded);
    project = test::ProjectOn(standard);
    in.project = &project;
    in.standardData = &standard;
  }

  StatsOutput Write() {
    TextChecklist checklist;
    CompileProgress progress(&checklist);
    StatsOutput out;
    EXPECT_FALSE(WeaponsWriter().Write(in, progress, out).Failed());
    text = checklist.Text();
    return out;
  }

  DataSet standard = test::SmallStandard();
  Project project;
  CompileInput in;
  std::string text;
};

TEST_F(WeaponsFilesTest, NoCustomisedWeaponNoFiles) { EXPECT_TRUE(Write().Files.empty()); }

TEST_F(WeaponsFilesTest, NullWeaponFirstThenIdsDescendingWithoutExcluded) {
  test::List(project, Family::Weapons, 2);
  StatsOutput out = Write();
  ASSERT_EQ(out.Files.size(), 2u);
  std::vector<std::string> ids;
  std::string weapons = out.Files[0].Bytes;
  // Collects the text before the first comma of each line; every line ends in CRLF, so the step
  // after the last line lands exactly on the end.
  for (std::size_t at = 0; at < weapons.size(); at = weapons.find("\r\n", at) + 2) {
    ids.push_back(weapons.substr(at, weapons.find(',', at) - at));
  }
  // Ids go in descending order ignoring case: CC sorts above Cannon1 because c follows a, though
  // by byte C sorts below a.
  EXPECT_EQ(ids, (std::vector<std::string>{"ZNULLWEAPON", "MG1", "CC", "Cannon1", "Bb", "AA"}));
  EXPECT_EQ(weapons.substr(0, kNullLine.size() + 2), kNullLine + "\r\n");
  EXPECT_EQ(out.Files[1].Name, "WeaponSounds.txt");
  // The sounds file leaves out the null row and numbers its rows from 101, each number between
  // spaces; empty sounds stay empty.
  EXPECT_EQ(out.Files[1].Bytes,
            "MG1,,, 101 \r\nCC,CC.wav,-1, 102 \r\nCannon1,,, 103 \r\nBb,Bb.wav,-1, 104 \r\nAA,AA.wav,-1, 105 \r\n");
  // Dots for rows 0, 2 and 4 of six rows.
  EXPECT_EQ(text, "Compiling weapon data...\r\ndone!");
}

TEST(WeaponSoundsTest, SilentFiringSoundIsWrittenAsSilenceAndReadBackAsAName) {
  DataSet standard = test::SmallStandard();
  standard.Table(Family::Weapons).Items[2] = Gun();
  Project project = test::ProjectOn(standard);
  test::List(project, Family::Weapons, 2);
  CompileInput in;
  in.project = &project;
  in.standardData = &standard;
  CompileProgress progress;
  StatsOutput out;
  ASSERT_FALSE(WeaponsWriter().Write(in, progress, out).Failed());
  // Gun's first sound of -1 is written as silence.wav.
  EXPECT_NE(out.Files[1].Bytes.find("Gun,silence.wav,-1, 101 \r\n"), std::string::npos);
  FamilyTable table = standard.Table(Family::Weapons);
  // The other two lines change nothing, so Apply reports one.
  EXPECT_EQ(WeaponSoundsReader::Apply(table, {"Gun,silence.wav,-1, 101 ", "Nobody,a,b, 102 ", "short,x"}), 1);
  EXPECT_EQ(table.Items[2].Stri(8), "silence.wav");
  EXPECT_EQ(table.Items[2].Stri(9), "-1");
}

// What a Weapons.txt line cannot carry: the name, the sounds, switched-off
// blast and incendiary values, flag bits of no column, and "neither target
// kind" (written as both).
ItemRecord WithoutLostFields(ItemRecord w) {
  w.Name.clear();
  w.SetStri(8, "");
  w.SetStri(9, "");
  if (!(w.Flags & wf::kBlast)) {
    for (int p : {wp::kBlastRadius, wp::kBlastHit, wp::kBlastDamage}) w.SetParm(p, 0);
  }
  if (!(w.Flags & wf::kIncendiary)) {
    for (int p : {wp::kIncendiaryTime, wp::kIncendiaryRadius, wp::kIncendiaryDamage}) w.SetParm(p, 0);
  }
  if ((w.Flags & (wf::kGround | wf::kAerial)) == 0) w.Flags |= wf::kGround | wf::kAerial;
  // A record with no tech bits reads back with all of them set.
  if ((w.Flags & kFlagTechMask) == 0) w.Flags |= kFlagTechMask;
  std::uint32_t known = kFlagTechMask | kFlagDesignable | wf::kFaceTarget | wf::kFaceCamera | wf::kThermal |
                        wf::kMoveFire | wf::kRotates | wf::kGround | wf::kAerial | wf::kLightsWorld | wf::kBlast |
                        wf::kIncendiary;
  // Flag bits that no column carries are dropped, as the undocumented 0x10000 case checks.
  w.Flags &= known;
  return w;
}

struct RoundTripCase {
  const char* what;
  void (*change)(ItemRecord&);
};

class WeaponsRoundTripTest : public testing::TestWithParam<RoundTripCase> {};

TEST_P(WeaponsRoundTripTest, WriteThenReadKeepsEverythingButTheLostFields) {
  ItemRecord w = Gun();
  GetParam().change(w);
  std::string line;
  ASSERT_FALSE(WeaponsWriter::Line(w, false, test::SampleChart(), line).Failed());
  ItemRecord back = NewRecord(1);
  // The sounds start empty so the read-back record matches what WithoutLostFields leaves.
  back.SetStri(8, "");
  back.SetStri(9, "");
  ASSERT_EQ(WeaponsLineReader::Read(back, line, test::SampleChart()), 0) << line;
  EXPECT_EQ(back, WithoutLostFields(w)) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Weapons, WeaponsRoundTripTest,
    testing::Values(
        RoundTripCase{"as made", [](ItemRecord&) {}},
        RoundTripCase{"no tech bits", [](ItemRecord& w) { w.Flags &= ~kFlagTechMask; }},
        RoundTripCase{"tech one-three", [](ItemRecord& w) { w.Flags |= 5; }},
        RoundTripCase{"blast off", [](ItemRecord& w) { w.Flags &= ~wf::kBlast; }},
        RoundTripCase{"incendiary on", [](ItemRecord& w) { w.Flags |= wf::kIncendiary; }},
        RoundTripCase{"air only", [](ItemRecord& w) { w.Flags = (w.Flags & ~wf::kGround) | wf::kAerial; }},
        RoundTripCase{"both kinds", [](ItemRecord& w) { w.Flags |= wf::kAerial; }},
        RoundTripCase{"neither kind", [](ItemRecord& w) { w.Flags &= ~wf::kGround; }},
        RoundTripCase{"kinetic fixed", [](ItemRecord& w) { w.Flags &= ~(wf::kThermal | wf::kRotates); }},
        RoundTripCase{"every yes/no off", [](ItemRecord& w) {
          w.Flags &= ~(wf::kMoveFire | wf::kFaceCamera | wf::kFaceTarget | wf::kLightsWorld | kFlagDesignable);
        }},
        RoundTripCase{"negative values", [](ItemRecord& w) {
          w.SetParm(wp::kBlastDamage, -1);
          w.SetParm(wp::kElevationDown, -5);
          w.SetParm(wp::kCost, -2147483647);
        }},
        RoundTripCase{"undocumented flag", [](ItemRecord& w) { w.Flags |= 0x10000; }}),
    [](const testing::TestParamInfo<RoundTripCase>& info) {
      std::string n;
      // Test names may hold only letters, digits and underscores, so every other character becomes
      // _.
      for (char c : std::string(info.param.what)) n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return n;
    });

TEST(WeaponsLineReaderTest, TargetColumnAndRounding) {
  struct {
    const char* col50;
    bool air;
    bool ground;
  } cases[] = {{"100", true, true}, {"0", false, true}, {"1", true, false}, {"50", true, false}, {"60", true, true},
               {"-3", false, false}};
  for (const auto& c : cases) {
    std::string line = kGunLine;
    // The value before 119 is the target column: 0 is ground only, 1 and 50 air only, 60 and 100
    // both, and a negative value neither.
    line.replace(line.rfind(",0,119,1"), 8, std::string(",") + c.col50 + ",119,1");
    ItemRecord w = NewRecord(1);
    ASSERT_EQ(WeaponsLineReader::Read(w, line, test::SampleChart()), 0) << c.col50;
    EXPECT_EQ((w.Flags & wf::kAerial) != 0, c.air) << c.col50;
    EXPECT_EQ((w.Flags & wf::kGround) != 0, c.ground) << c.col50;
  }
  std::string line = kGunLine;
  // Fractions are rounded: 2.5 gives cost 2, and -3.5 in the elevation column gives 4 once the
  // sign is turned; both halves land on the even neighbour.
  line.replace(line.find(",102,"), 5, ",2.5,");
  line.replace(line.find(",-30,"), 5, ",-3.5,");
  ItemRecord w = NewRecord(1);
  ASSERT_EQ(WeaponsLineReader::Read(w, line, test::SampleChart()), 0);
  EXPECT_EQ(w.Parm(wp::kCost), 2);
  EXPECT_EQ(w.Parm(wp::kElevationDown), 4);
}

TEST(WeaponsLineReaderTest, BadLinesLeaveTheRecordAsItWas) {
  struct {
    std::string line;
    int error;
  } cases[] = {{kGunLine.substr(0, kGunLine.rfind(',')), kErrOutOfRange},
               {"Gun", kErrOutOfRange},
               {std::string(kGunLine).replace(kGunLine.find(",102,"), 5, ",abc,"), kErrTypeMismatch},
               {std::string(kGunLine).replace(kGunLine.find(",102,"), 5, ",9999999999,"), kErrOverflow}};
  // A line one column short, a bare id, a non-number and a number beyond int32 give out of range,
  // out of range, type mismatch and overflow, each leaving the record unchanged.
  for (const auto& c : cases) {
    ItemRecord w = NewRecord(1);
    w.ID = "Before";
    ItemRecord before = w;
    EXPECT_EQ(WeaponsLineReader::Read(w, c.line, test::SampleChart()), c.error) << c.line;
    EXPECT_EQ(w, before);
  }
  ItemRecord sensor = NewRecord(2);
  ItemRecord sensorBefore = sensor;
  // A record made by NewRecord(2) does not take a weapons line: the result is -1 and the record is
  // unchanged.
  EXPECT_EQ(WeaponsLineReader::Read(sensor, kGunLine, test::SampleChart()), -1);
  EXPECT_EQ(sensor, sensorBefore);
}

TEST(WeaponsLineReaderTest, InteractiveUseAsksAboutBadColumnsAndForConfirmation) {
  std::string line = std::string(kGunLine).replace(kGunLine.find(",102,"), 5, ",abc,");
  struct {
    std::vector<PromptAnswer> answers;
    int result;
    bool applied;
    std::size_t questions;
  } cases[] = {{{PromptAnswer::Yes, PromptAnswer::Yes}, 0, true, 2},
               {{PromptAnswer::Yes, PromptAnswer::No}, 0, false, 2},
               {{PromptAnswer::No}, kErrTypeMismatch, false, 1}};
  // Each bad column first asks whether to ignore it, and after Yes a confirmation asks whether to
  // apply. No at the confirmation gives 0 without applying; No at the first question gives the
  // error and asks nothing more.
  for (const auto& c : cases) {
    test::RecordingPrompter prompter;
    prompter.answers.assign(c.answers.begin(), c.answers.end());
    ItemRecord w = NewRecord(1);
    w.SetParm(wp::kCost, 7);
    // The names callback gives a display name for column 3 only; columns count from 1 with the id
    // first, so column 3 is the cost.
    const auto names = [](int column) { return column == 3 ? std::string("Production Cost") : std::string(); };
    EXPECT_EQ(WeaponsLineReader::Read(w, line, test::SampleChart(), &prompter, names), c.result);
    EXPECT_EQ(w.ID == "Gun", c.applied);
    EXPECT_EQ(w.Parm(wp::kCost), 7);  // the bad column never changes its field
    ASSERT_EQ(prompter.asked.size(), c.questions);
    EXPECT_EQ(prompter.asked[0].text,
              "Invalid Weapons parameter \"Production Cost\" (#3) for this weapon.\r\nIgnore this error and apply other "
              "changes to this weapon?");
    EXPECT_EQ(prompter.asked[0].title, "Type mismatch");
    if (c.questions == 2) {
      EXPECT_EQ(prompter.asked[1].text, "Apply these changes to the current weapon?");
      EXPECT_EQ(prompter.asked[1].title, "Confirmation");
    }
  }
}

TEST(WeaponsLineReaderTest, WithoutDisplayNamesTheColumnsOwnTitleIsNamed) {
  std::string line = std::string(kGunLine).replace(kGunLine.find(",102,"), 5, ",abc,");
  test::RecordingPrompter prompter;
  prompter.answers = {PromptAnswer::No};
  ItemRecord w = NewRecord(1);
  WeaponsLineReader::Read(w, line, test::SampleChart(), &prompter);
  ASSERT_FALSE(prompter.asked.empty());
  // Without a names callback, the question uses the column's own title, here cost.
  EXPECT_EQ(prompter.asked[0].text.rfind("Invalid Weapons parameter \"cost\" (#3) for this weapon.", 0), 0u)
      << prompter.asked[0].text;
}

}  // namespace
}  // namespace qlmw
