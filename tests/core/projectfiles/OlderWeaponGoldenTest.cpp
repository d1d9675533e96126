// Weapon sections of older layouts against hand-made byte fixtures in which
// every field holds a value of its own, so a field read from the wrong place
// or in the wrong width shows.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "PfTestData.h"
#include "base/CaptureLogSink.h"
#include "projectfiles/ProjectReader.h"
#include "projectfiles/WeaponPayload.h"
#include "projectfiles/WewReader.h"

namespace qlmw {
namespace {

using namespace pftest;

std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(QLMW_FIXTURES_DIR) + "/projectfiles/" + name, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return Hex(ss.str());
}

constexpr std::uint32_t kRotates = 0x1000, kMoving = 0x800, kGround = 0x2000, kAerial = 0x4000,
                        kFacesTarget = 0x100, kThermal = 0x400, kBlast = 0x40000, kIncendiary = 0x80000,
                        kFacesCamera = 0x200, kLights = 0x8000;

// The weapon the fixtures describe, its values offset by k: the first
// weapon of a fixture has every group of fields set, the second (k = 7)
// leaves the optional ones empty.
ItemRecord Expected(const std::string& id, const std::string& name, int k) {
  ItemRecord w = NewRecord(1);
  w.ID = id;
  w.Name = name;
  const std::pair<int, std::int32_t> parms[] = {
      {1, 2}, {2, 101}, {3, 202}, {7, 303}, {6, 4004}, {19, 5}, {15, 44}, {14, 55}, {9, 77}, {10, 5005},
      {11, 6006}, {12, 61}, {13, 39}, {30, 330}, {31, 331}, {32, 332}, {8, 88}, {21, 221}, {23, 123},
      {24, 24}, {25, 250}, {34, 134}, {26, 126}, {28, 128}, {29, 129}, {27, 127}, {17, 117}, {18, 18},
      {20, 120}, {4, 404}, {16, 16}};
  for (auto [i, v] : parms) w.SetParm(i, v + k);
  const std::string n = std::to_string(k);
  const std::pair<int, std::string> stris[] = {{5, "Hit"}, {6, "Miss"}, {7, "Water"}, {2, "Gun"}, {1, "Mount"},
                                               {3, "Flash"}, {4, "Shell"}, {10, "Smoke"}};
  for (const auto& [i, s] : stris) w.SetStri(i, s + n + ".pie");
  w.SetStri(8, "Fire" + n + ".wav");
  w.SetStri(9, "Boom" + n + ".wav");
  return w;
}

// The first weapon: designable, tech one, auto-enabled by the old byte,
// rotating, ground, faces target, moving, flight path 2, thermal warhead of
// type 3 with blast and incendiary, explosion facing the camera and lighting.
ItemRecord FirstOld(const std::string& id, const std::string& name, bool autoByte) {
  ItemRecord w = Expected(id, name, 0);
  w.Flags = 0x8 | 0x1 | kRotates | kGround | kFacesTarget | kMoving | kThermal | kBlast | kIncendiary |
            kFacesCamera | kLights;
  w.AutoEnable = autoByte ? kByteTrue : 0;
  w.SetParm(33, 2);
  w.SetParm(22, 3);
  return w;
}

// The second: tech two and three, aerial, moving, warhead type 1 (or 5) with
// no blast and no fire, an explosion facing the camera only.
ItemRecord SecondOld(const std::string& id, const std::string& name, int warhead, bool aerial, bool camera) {
  ItemRecord w = Expected(id, name, 7);
  w.Flags = 0x2 | 0x4 | kMoving | (aerial ? kAerial : 0) | (camera ? kFacesCamera : 0);
  w.SetParm(22, warhead);
  w.SetParm(23, 0);
  w.SetParm(24, 0);
  w.SetParm(25, 0);
  w.SetParm(27, 0);
  return w;
}

void ExpectSame(const ItemRecord& got, const ItemRecord& want) {
  SCOPED_TRACE(want.ID);
  EXPECT_EQ(got.ID, want.ID);
  EXPECT_EQ(got.Name, want.Name);
  EXPECT_EQ(got.Flags, want.Flags);
  EXPECT_EQ(got.AutoEnable, want.AutoEnable);
  EXPECT_EQ(got.Excluded, want.Excluded);
  for (int i = 1; i <= 34; ++i) EXPECT_EQ(got.Parm(i), want.Parm(i)) << "P" << i;
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(got.Stri(i), want.Stri(i)) << "S" << i;
}

const ItemRecord& Listed(const Project& p, int pos) {
  const FamilyTable& t = p.Data.Table(1);
  return t.Items[static_cast<std::size_t>(t.IndexList[static_cast<std::size_t>(pos)])];
}

TEST(OlderWeaponGolden, Version266ReadsTheElevationsAsTwoBytes) {
  std::string bytes = Fixture("weapon266.hex");
  WewReader r(bytes);
  SectionEnv env;
  ItemRecord got = ReadWeaponPayload(r, 266, env);
  EXPECT_EQ(r.Pos(), bytes.size()) << "payload not read to its end";
  ItemRecord want = Expected("Gun266", "Gun 266", 0);
  for (int s = 1; s <= 10; ++s) {
    std::string v = want.Stri(s);
    want.SetStri(s, v.erase(v.find('0'), 1));  // the fixture's file names carry no number
  }
  want.SetParm(1, 3);
  want.SetParm(33, 2);
  want.SetParm(22, 3);
  want.Flags = 0x8 | 0x2 | kAerial | kFacesTarget | kMoving | kThermal | kBlast | kIncendiary | kLights;
  want.AutoEnable = kByteTrue;
  want.Excluded = kByteTrue;
  ExpectSame(got, want);
}

struct MultiCase {
  const char* fixture;
  int version;
};

class OlderWeaponSections : public testing::TestWithParam<MultiCase> {};

// One section holds two weapons; a 251 section closes with one end mark.
TEST_P(OlderWeaponSections, ReadEveryFieldOfSeveralWeapons) {
  const int v = GetParam().version;
  DataSet standard = SmallStandard();
  ScriptedPrompter prompter;
  CaptureLogSink log;
  Project target;
  StandardAccess access = AccessTo(standard);
  int rc = ReadProjectBytes(Fixture(GetParam().fixture), "old.wew", target, access, prompter, {});
  EXPECT_EQ(rc, kResultStandardLoaded | kResultCustomised);
  EXPECT_TRUE(prompter.asked.empty()) << (prompter.asked.empty() ? "" : prompter.asked[0].text);
  EXPECT_FALSE(log.Contains("Size mismatch"));
  ASSERT_EQ(target.Data.Table(1).ListCount(), 2);
  const std::string a = "Old" + std::to_string(v) + "A", b = "Old" + std::to_string(v) + "B";
  ExpectSame(Listed(target, 1), FirstOld(a, "Gun " + a, true));
  ExpectSame(Listed(target, 2), SecondOld(b, "Gun " + b, 1, true, true));
  EXPECT_EQ(target.SectionVersions[1], v);
}

INSTANTIATE_TEST_SUITE_P(Versions, OlderWeaponSections,
                         testing::Values(MultiCase{"weapons255.hex", 255}, MultiCase{"weapons251.hex", 251}),
                         [](const auto& info) { return std::to_string(info.param.version); });

TEST(OlderWeaponGolden, A251SectionWithoutItsEndMarkIsALoadError) {
  std::string bytes = Fixture("weapons251.hex");
  bytes.resize(bytes.size() - 2);  // drop "*S"
  DataSet standard = SmallStandard();
  ScriptedPrompter prompter;
  prompter.otherwise = PromptAnswer::No;
  Project target;
  StandardAccess access = AccessTo(standard);
  EXPECT_LT(ReadProjectBytes(bytes, "old.wew", target, access, prompter, {}), 0);
  EXPECT_EQ(prompter.Count("Unable to load this WEW's Weapon data"), 1);
}

// The oldest layout: no sections, warheads first, weapons named by a byte.
TEST(OlderWeaponGolden, Format200ReadsWarheadsAndWeaponsByIdByte) {
  DataSet standard = SmallStandard();
  StandardAccess access;
  access.load = [&](const std::string& name) -> const DataSet* { return name == "version110.sdb" ? &standard : nullptr; };
  ScriptedPrompter prompter;
  Project target;
  int rc = ReadProjectBytes(Fixture("weapons200.hex"), "old.wew", target, access, prompter, {});
  EXPECT_EQ(rc, kResultStandardLoaded | kResultCustomised);
  EXPECT_TRUE(prompter.asked.empty());
  EXPECT_EQ(target.StandardName, "version110.sdb");
  ASSERT_EQ(target.Data.Table(1).ListCount(), 2);
  ItemRecord first = FirstOld("MG1Mk1", "Old MG", false);
  ExpectSame(Listed(target, 1), first);
  ItemRecord second = SecondOld("Cannon4AUTOMk1", "Old Cannon", 5, false, false);
  second.Flags &= ~0x2u;  // tech three only
  ExpectSame(Listed(target, 2), second);
  for (int row = 1; row <= kWarheadRows; ++row) {
    const WarheadRow& got = target.Data.Warheads.Rows[static_cast<std::size_t>(row)];
    const WarheadRow& std = standard.Warheads.Rows[static_cast<std::size_t>(row)];
    EXPECT_TRUE(got.Customised) << row;
    for (int c = 1; c <= kWarheadColumns; ++c) {
      bool held = c != 5 && c != 7 && c != 8;
      bool stored = row == 1 || row == 4;
      std::int16_t want = stored && held ? static_cast<std::int16_t>(row * 100 + c) : std.Values[static_cast<std::size_t>(c)];
      EXPECT_EQ(got.Values[static_cast<std::size_t>(c)], want) << "row " << row << " column " << c;
    }
  }
}

}  // namespace
}  // namespace qlmw
