// The text export: a whole small project against a golden file, the lines
// that depend on a weapon's values, the chart's cells, when the chart is
// written, and that the loader refuses what the export wrote.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "PfTestData.h"
#include "base/TempDir.h"
#include "model/WeaponFields.h"
#include "projectfiles/DataFileType.h"
#include "projectfiles/PlainTextExport.h"
#include "projectfiles/ProjectReader.h"

namespace qlmw {
namespace {

using namespace pftest;
namespace fs = std::filesystem;
namespace P = weapon_parm;
namespace F = weapon_flag;

// Binary mode keeps the CR LF pairs exactly as written, so the golden comparison and the line
// checks see the export's own bytes.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Binary mode again, so a golden file rewritten from the export holds the same CR LF bytes that
// are later read back and compared.
void WriteAll(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

// Splits only on CR LF, so a bare LF stays inside a line. For example, "a\r\nb\r\n" gives {"a",
// "b"} and leaves start at 6, equal to the size.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t eol; (eol = text.find("\r\n", start)) != std::string::npos; start = eol + 2) {
    out.push_back(text.substr(start, eol - start));
  }
  // Any text after the last CR LF is dropped from the result and reported here. "a\r\nb" gives
  // {"a"} and fails because start stops at 3 while the size is 4.
  EXPECT_EQ(start, text.size()) << "the text does not end with CR LF";
  return out;
}

// Matches a whole line exactly, so a case's expected line must hold its leading spaces and unit
// word. It also inherits the CR LF check in Lines.
bool HasLine(const std::string& text, const std::string& line) {
  for (const auto& l : Lines(text)) {
    if (l == line) return true;
  }
  return false;
}

// A family 1 record from NewRecord with only the ID and name set. Every other parameter, string
// and flag keeps the value NewRecord gives it.
ItemRecord Weapon(std::string id, std::string name) {
  ItemRecord w = NewRecord(1);
  w.ID = std::move(id);
  w.Name = std::move(name);
  return w;
}

// A chart with the sample standard's labels and names.
void SampleChart(WarheadChart& chart) {
  // The 13 labels and 6 names are indexed by column and row minus one. The WarheadsBlock test
  // expects 13 types on the .Types line and six row lines.
  const char* labels[] = {"LEGS", "WHLS", "HF-TX", "TRAX", "SKI", "HOVR", "JUMP",
                          "PROP", "VTOL", "SOFT", "MEDM", "HARD", "BNKR"};
  const char* names[] = {"Anti Personnel", "Anti Tank", "Artillery Round", "Bunker Buster", "Flamer", "AA"};
  for (int c = 1; c <= kWarheadColumns; ++c) chart.Columns[static_cast<std::size_t>(c)].Label = labels[c - 1];
  for (int r = 1; r <= kWarheadRows; ++r) {
    auto& row = chart.Rows[static_cast<std::size_t>(r)];
    row.DisplayName = names[r - 1];
    // Each cell is 10 * row + column. For example, row 2 column 1 holds 21, the cell the
    // WarheadsBlock test expects after "Anti Tank".
    for (int c = 1; c <= kWarheadColumns; ++c) row.Values[static_cast<std::size_t>(c)] = static_cast<std::int16_t>(10 * r + c);
  }
}

// The small project of the golden file: a single-fire cannon, a salvo
// rocket with blast, a VTOL flamer with incendiary, and a chart holding
// 1000 and -100.
struct TextExportFixture : ::testing::Test {
  // The standard holds the sample chart plus the cannon and rocket. The project starts as a copy
  // of it and then gains the bomb and three changed cells.
  DataSet standard;
  DataSet project;

  void SetUp() override {
    SampleChart(standard.Warheads);
    ItemRecord cannon = Weapon("Cannon1", "Light Cannon");
    cannon.Flags = kFlagTechOne | kFlagDesignable | F::kRotates | F::kGround | F::kFaceTarget;
    cannon.AutoEnable = kByteTrue;
    const std::pair<int, int> cannonParms[] = {
        {P::kSubclass, 0},     {P::kCost, 125},         {P::kBuildPoints, 600}, {P::kDurability, 65},
        {P::kWeight, 1500},    {P::kElevationUp, 45},   {P::kElevationDown, -10}, {P::kMinRange, 0},
        {P::kShortRange, 512}, {P::kLongRange, 896},    {P::kShortHit, 60},     {P::kLongHit, 33},
        {P::kFlightPath, 0},   {P::kFlightSpeed, 1500}, {P::kIndirectHeight, 0}, {P::kProjectileVisibility, 25},
        {P::kMuzzleRecoil, 10}, {P::kFirepower, 30},    {P::kWarhead, 1},       {P::kImpactVisibility, 5},
        {P::kShotReload, 20},  {P::kSalvoSize, 1},      {P::kExplosionSize, 100}};
    // Parameters not listed in the table keep the values NewRecord gave them.
    for (auto [i, v] : cannonParms) cannon.SetParm(i, v);
    cannon.SetStri(1, "TrLgt.pie");
    cannon.SetStri(2, "GnLCan.pie");
    cannon.SetStri(3, "FxCan.pie");
    cannon.SetStri(4, "FxCanBal.pie");
    cannon.SetStri(5, "FxSmExp.pie");
    cannon.SetStri(6, "FxSmExp.pie");
    cannon.SetStri(7, "FxSplash.pie");
    cannon.SetStri(8, "cannon.wav");
    cannon.SetStri(9, "smlexp.wav");

    ItemRecord rocket = Weapon("Rocket3", "Mini-Rocket Pod");
    rocket.Flags = kFlagTechTwo | kFlagTechThree | F::kGround | F::kAerial | F::kMoveFire | F::kBlast |
                   F::kFaceCamera | F::kLightsWorld;
    const std::pair<int, int> rocketParms[] = {
        {P::kSubclass, 3},      {P::kCost, 200},       {P::kBuildPoints, 800}, {P::kDurability, 40},
        {P::kWeight, 900},      {P::kMinRange, 128},   {P::kShortRange, 768},  {P::kLongRange, 1152},
        {P::kShortHit, 50},     {P::kLongHit, 99},     {P::kFlightPath, 2},    {P::kFlightSpeed, 1200},
        {P::kIndirectHeight, 300}, {P::kProjectileVisibility, 7}, {P::kMuzzleRecoil, 0}, {P::kFirepower, 25},
        {P::kWarhead, 0},       {P::kBlastRadius, 64}, {P::kBlastHit, 40},     {P::kBlastDamage, -1},
        {P::kImpactVisibility, 0}, {P::kShotReload, 5}, {P::kSalvoSize, 3},    {P::kSalvoReload, 145},
        {P::kExplosionSize, 75}};
    for (auto [i, v] : rocketParms) rocket.SetParm(i, v);
    rocket.SetStri(4, "FxMRock.pie");
    rocket.SetStri(5, "FxMedExp.pie");
    rocket.SetStri(8, "-1");

    ItemRecord bomb = Weapon("Bomb2", "Phosphor Bomb Bay");
    bomb.Flags = F::kThermal | F::kAerial | F::kIncendiary;
    const std::pair<int, int> bombParms[] = {
        {P::kSubclass, 14},        {P::kCost, 300},          {P::kBuildPoints, 1000}, {P::kWeight, 2000},
        {P::kLongRange, 256},      {P::kShortRange, 256},    {P::kShortHit, 100},     {P::kLongHit, 100},
        {P::kFlightPath, 1},       {P::kWarhead, 4},         {P::kIncendiaryTime, 35}, {P::kIncendiaryRadius, 192},
        {P::kIncendiaryDamage, 12}, {P::kShotReload, 0},     {P::kVtolRuns, 2},       {P::kSalvoReload, 80},
        {P::kExplosionSize, 250}};
    for (auto [i, v] : bombParms) bomb.SetParm(i, v);

    // The cannon and rocket are copied into the standard before the project is copied from it, so
    // both stay unchanged defaults in the project. The bomb exists only in the project.
    for (ItemRecord* w : {&cannon, &rocket}) standard.Table(1).Items.push_back(*w);
    project = standard;
    project.Table(1).Items.push_back(bomb);
    // Three cells are changed: one of them to 10000 and one to a negative value. Only rows 1, 2
    // and 6 are then marked customised, and the chart test below shows the export looks only at
    // customised rows.
    SetWarheadValue(project.Warheads, 1, 1, 1000);
    SetWarheadValue(project.Warheads, 2, 13, -100);
    SetWarheadValue(project.Warheads, 6, 7, 10000);
    for (int row : {1, 2, 6}) project.Warheads.Rows[static_cast<std::size_t>(row)].Customised = true;
  }
};

// Against the fixture's project, the test prints the full export and compares it with the stored
// golden file.
TEST_F(TextExportFixture, FullExportMatchesTheGoldenFileByteForByte) {
  const std::string text = PlainTextExport(project, standard, TextExportScope::Full);
  const fs::path golden = fs::path(QLMW_FIXTURES_DIR) / "projectfiles" / "text_export.golden";
  // With QLMW_UPDATE_GOLDEN set, the golden file is overwritten with the current output first, so
  // the comparison then passes by construction. The rewritten file has to be checked by hand.
  if (std::getenv("QLMW_UPDATE_GOLDEN")) WriteAll(golden, text);
  EXPECT_EQ(text, ReadAll(golden));
}

TEST_F(TextExportFixture, ChartWrittenInAFullExportOnlyWhenItDiffers) {
  EXPECT_NE(PlainTextExport(project, standard, TextExportScope::Full).find("Begin Warheads"), std::string::npos);
  // Copying the standard's chart back into the project leaves no differing value, so a full export
  // must drop the chart and still write the project's own weapon.
  project.Warheads = standard.Warheads;
  // Another label or name is no different value.
  project.Warheads.Rows[1].DisplayName = "Renamed";
  const std::string full = PlainTextExport(project, standard, TextExportScope::Full);
  EXPECT_EQ(full.find("Begin Warheads"), std::string::npos);
  EXPECT_NE(full.find("Begin Weapon.Bomb2"), std::string::npos);

  const std::string chartOnly = PlainTextExport(project, standard, TextExportScope::Warheads);
  EXPECT_NE(chartOnly.find("Begin Warheads"), std::string::npos);
  EXPECT_EQ(chartOnly.find("Begin Weapon"), std::string::npos);

  const std::string weaponsOnly = PlainTextExport(project, standard, TextExportScope::Weapons);
  EXPECT_EQ(weaponsOnly.find("Begin Warheads"), std::string::npos);

  // A row the project never customised is the standard's, whatever a stale
  // copy of it holds.
  SetWarheadValue(project.Warheads, 3, 3, 777);
  EXPECT_EQ(PlainTextExport(project, standard, TextExportScope::Full).find("Begin Warheads"), std::string::npos);
  EXPECT_EQ(PlainTextExport(project, standard, TextExportScope::Warheads).find("777"), std::string::npos);
  // rfind with start 0 is a prefix test. The weapons-only text starts with the header, the
  // standard line and three CR LFs, and then goes straight into the first weapon block.
  EXPECT_EQ(weaponsOnly.rfind("QLMW 2.5.0.Text\r\n\r\nWEW.Standard=1.11 Update\r\n\r\n\r\nBegin Weapon.Cannon1\r\n", 0), 0u);
}

// Cannon1 and Rocket3 sit in earlier slots than Bomb2, which was appended to the project. Listing
// order alone therefore does not decide the output order.
TEST_F(TextExportFixture, WeaponsInSlotOrderWithUntouchedDefaults) {
  const std::string text = PlainTextExport(project, standard, TextExportScope::Weapons);
  const auto a = text.find("Begin Weapon.Cannon1"), b = text.find("Begin Weapon.Rocket3"),
             c = text.find("Begin Weapon.Bomb2");
  ASSERT_NE(c, std::string::npos);
  EXPECT_LT(a, b);
  EXPECT_LT(b, c);
}

// One weapon value and the line it must (or must not) produce.
struct LineCase {
  // What the case checks, used both in failure messages and, once cleaned up, as the test name.
  const char* what;
  // A parm of 0 means no parameter is set for the case, and only the flags are under test.
  int parm;
  int value;
  std::uint32_t flags;
  const char* line;
  // When false, the line must not appear anywhere in the weapon's block.
  bool present;
};

class WeaponLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(WeaponLines, ValueGivesLine) {
  const LineCase& c = GetParam();
  ItemRecord w = Weapon("W", "Weapon");
  // Every case starts from a shot reload of 10. The "whole tenths" case overrides it with 30,
  // which the export writes as "3 sec", just as -5 tenths becomes "-0.5 sec".
  w.SetParm(P::kShotReload, 10);
  if (c.parm != 0) w.SetParm(c.parm, c.value);
  w.Flags = c.flags;
  // Only the single weapon's block is exported here, with no file header or chart around it.
  EXPECT_EQ(HasLine(WeaponTextBlock(w), c.line), c.present) << c.what << ": " << c.line;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WeaponLines,
    ::testing::Values(
        LineCase{"single fire", P::kSalvoSize, 1, 0, "  .SalvoFire=0", true},
        LineCase{"single fire has no reload", P::kSalvoSize, 1, 0, "  Salvo Reload Time=0 sec", false},
        LineCase{"salvo of two", P::kSalvoSize, 2, 0, "  .SalvoFire=2 shots", true},
        LineCase{"salvo reload tenths", P::kSalvoReload, 5, 0, "  .SalvoReload=0.5 sec", false},
        LineCase{"negative tenths", P::kIncendiaryTime, -5, 0, "  .Incendiary=-0.5 sec", true},
        LineCase{"whole tenths", P::kShotReload, 30, 0, "  .ShotReload=3 sec", true},
        LineCase{"VTOL runs", P::kVtolRuns, 4, 0, "  VTOL Salvoes=4", true},
        LineCase{"VTOL reload", P::kVtolRuns, 4, 0, "  Salvo Reload Time=0 sec", true},
        LineCase{"no blast lines", P::kBlastRadius, 0, 0, "  .RadiusHit=0", false},
        LineCase{"blast lines", P::kBlastRadius, 1, 0, "  .RadiusHit=0", true},
        LineCase{"no incendiary lines", P::kIncendiaryTime, 0, 0, "  .IncenSize=0", false},
        LineCase{"rotating turret", 0, 0, F::kRotates, "  .RotateSide= Yes", true},
        LineCase{"fixed turret", 0, 0, 0, "  .RotateSide= No", true},
        LineCase{"thermal", P::kWarhead, 5, F::kThermal, "  .Warhead=Thermal Anti Aircraft", true},
        LineCase{"kinetic", P::kWarhead, 2, 0, "  .Warhead=Kinetic Artillery Round", true},
        LineCase{"subclass", P::kSubclass, 4, 0, "  .Type=Energy (Lasers)", true},
        LineCase{"flight path", P::kFlightPath, 5, 0, "  .FlightPath=Sweep", true},
        LineCase{"hit percent", P::kLongHit, 99, 0, "  .LongHit=99%", true},
        LineCase{"tech three", 0, 0, kFlagTechThree, "  .Tech3=Yes", true},
        LineCase{"projectile visibility", P::kProjectileVisibility, 12, 0, "  .ShotVisible=1.2", true},
        LineCase{"impact visibility as stored", P::kImpactVisibility, 12, 0, "  .ImpactVisible=12", true}),
    [](const auto& info) {
      // Test names allow only letters, digits and underscores, so every other character becomes
      // '_'. For example, "single fire" becomes "single_fire".
      std::string n = info.param.what;
      for (char& ch : n) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return n;
    });

TEST(WarheadsBlock, CellsHoldTheWholeNumberAndLongNamesPushTheirEquals) {
  WarheadChart chart;
  SampleChart(chart);
  SetWarheadValue(chart, 1, 1, 1000);
  SetWarheadValue(chart, 1, 2, -100);
  SetWarheadValue(chart, 1, 3, 12345);
  SetWarheadValue(chart, 1, 4, 5);
  // A name shorter than the pad width is filled with spaces before '='. The longer "Anti Tank" on
  // the next row pushes its '=' further right.
  chart.Rows[1].DisplayName = "AT-PR";
  // A one-letter label is padded on both sides to the 5-character column, which gives "  S  ".
  chart.Columns[5].Label = "S";
  const std::vector<std::string> lines = Lines(WarheadsTextBlock(chart));
  // There are 12 lines: a blank line, Begin, .Types, the rule, a blank line, the six rows and End.
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "Begin Warheads");
  EXPECT_EQ(lines[2], "  .Types= LEGS, WHLS,HF-TX, TRAX,  S  , HOVR, JUMP, PROP, VTOL, SOFT, MEDM, HARD, BNKR");
  // The 9-character "  .Types=" plus " LEGS" puts the first comma at index 14.
  EXPECT_EQ(lines[2].find(','), 14u) << "first comma at column 15";
  EXPECT_EQ(lines[3], std::string(84, '=') + "  ");
  EXPECT_EQ(lines[4], "");
  // Cells are right-aligned in four characters followed by a space. The five digits of 12345 do
  // not fit and widen their cell rather than being cut.
  EXPECT_EQ(lines[5].substr(0, 37), "  .AT-PR  =1000 ,-100 ,12345 ,   5 , ");
  EXPECT_EQ(lines[6].substr(0, 18), "  .Anti Tank=  21 ");
  EXPECT_EQ(lines[11], "End Warheads");
}

TEST(TextExportPath, TxtAppendedUnlessPresentInAnyCase) {
  // The ".txt" check ignores case, and another extension such as ".wew" is kept with ".txt" added
  // after it.
  EXPECT_EQ(TextExportPath("a/mod"), fs::path("a/mod.txt"));
  EXPECT_EQ(TextExportPath("a/mod.TXT"), fs::path("a/mod.TXT"));
  EXPECT_EQ(TextExportPath("a/mod.wew"), fs::path("a/mod.wew.txt"));
}

struct WriteFixture : ::testing::Test {
  TempDir dir;
  ScriptedPrompter prompter;
  // A minimal export with just the header and standard lines, enough to be written and compared.
  const std::string text = "QLMW 2.5.0.Text\r\n\r\nWEW.Standard=1.11 Update\r\n\r\n";
};

// The results seen here are 0 when the user declines, 1 when the file is written and -1 when
// writing is refused.
TEST_F(WriteFixture, OverwritingAnOlderTextExportAsksFirst) {
  const fs::path target = dir.path() / "old.txt";
  WriteAll(target, "QLMW 2.5.0.Text\r\nold");
  prompter.answers = {PromptAnswer::No};
  EXPECT_EQ(WriteTextExport(target, text, prompter), 0);
  EXPECT_EQ(ReadAll(target), "QLMW 2.5.0.Text\r\nold");
  ASSERT_EQ(prompter.asked.size(), 1u);
  EXPECT_NE(prompter.asked[0].text.find("was saved in an older version of QLMW."), std::string::npos);

  // The first scripted answer was used up by the first call, so this Yes answers the second
  // question.
  prompter.answers.push_back(PromptAnswer::Yes);
  EXPECT_EQ(WriteTextExport(target, text, prompter), 1);
  EXPECT_EQ(ReadAll(target), text);
  // A single entry in the folder shows that the overwrite leaves no second file behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST_F(WriteFixture, NewFileWrittenWithoutQuestionAndReadOnlyRefused) {
  const fs::path target = dir.path() / "new.txt";
  EXPECT_EQ(WriteTextExport(target, text, prompter), 1);
  EXPECT_TRUE(prompter.asked.empty());
  EXPECT_EQ(ReadAll(target), text);

  // Making the file owner-read-only must stop the write before anything changes. The one message
  // shown is the read-only notice, with no overwrite question.
  fs::permissions(target, fs::perms::owner_read);
  std::string error;
  EXPECT_EQ(WriteTextExport(target, "other", prompter, &error), -1);
  EXPECT_EQ(ReadAll(target), text);
  ASSERT_EQ(prompter.asked.size(), 1u);
  EXPECT_EQ(prompter.asked[0].text, "Cannot save to this file: it is marked as read-only.");
  // Full permissions are restored so that TempDir can delete the file afterwards.
  fs::permissions(target, fs::perms::owner_all);
}

TEST_F(WriteFixture, ALostFolderFailsWithTheSaveMessage) {
  std::string error;
  // The missing folder is not created. The call fails, shows the save message and fills the error
  // text.
  EXPECT_LT(WriteTextExport(dir.path() / "missing" / "x.txt", text, prompter, &error), 0);
  ASSERT_EQ(prompter.asked.size(), 1u);
  EXPECT_NE(prompter.asked[0].text.find("-- Unable to save this WEW to disk. Sorry!"), std::string::npos);
  EXPECT_FALSE(error.empty());
}

TEST_F(TextExportFixture, TheLoaderRefusesATextExport) {
  const std::string text = PlainTextExport(project, standard, TextExportScope::Full);
  // The bytes are classified as a project file, so the refusal comes from the reader itself as a
  // single titled message, and the load returns a negative result.
  EXPECT_EQ(DataFileTypeOfBytes(text, "mod.txt"), kFileProject);
  Project back;
  ScriptedPrompter prompter;
  EXPECT_LT(ReadProjectBytes(text, "mod.txt", back, AccessTo(standard), prompter, {}), 0);
  ASSERT_EQ(prompter.asked.size(), 1u);
  EXPECT_EQ(prompter.asked[0].text, "Plain-text QLMW data not supported now. Sorry!");
  EXPECT_EQ(prompter.asked[0].title, "Feature Not Available");
}

}  // namespace
}  // namespace qlmw
