// Each section payload against a hand-made byte fixture: the writer must
// produce exactly the fixture, and the reader must read it back.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "PfTestData.h"
#include "projectfiles/ItemPayloads.h"
#include "projectfiles/ProjectReader.h"
#include "projectfiles/ProjectWriter.h"
#include "projectfiles/TablePayloads.h"
#include "projectfiles/WeaponPayload.h"

namespace qlmw {
namespace {

using namespace pftest;

// Reads the fixture from QLMW_FIXTURES_DIR/projectfiles in binary mode and returns what Hex makes
// of its text. A missing file leaves the read text empty, which the section test guards against.
std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(QLMW_FIXTURES_DIR) + "/projectfiles/" + name, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return Hex(ss.str());
}

// Starts from NewRecord for the family, then sets each listed parm and stri by its index. Excluded
// and AutoEnable default to 0 when not given.
ItemRecord Make(int family, const char* id, const char* name, std::uint32_t flags,
                std::initializer_list<std::pair<int, std::int32_t>> parms,
                std::initializer_list<std::pair<int, const char*>> stris, std::uint8_t excluded = 0,
                std::uint8_t autoEnable = 0) {
  ItemRecord r = NewRecord(family);
  r.ID = id;
  r.Name = name;
  r.Flags = flags;
  r.Excluded = excluded;
  r.AutoEnable = autoEnable;
  for (auto [i, v] : parms) r.SetParm(i, v);
  for (auto [i, s] : stris) r.SetStri(i, s);
  return r;
}

// One section payload case: the fixture to match, the record to write, the payload writer and
// reader, and optional edits that turn the written record into what reading must return.
struct GoldenCase {
  const char* fixture;
  int family;
  std::function<ItemRecord()> record;  // what is written
  // Writes only the payload bytes, not a section frame, so the writer's output is compared
  // directly with the fixture.
  std::function<void(WewWriter&, const ItemRecord&)> write;
  // Must consume the whole fixture, which the test checks through the reader position.
  std::function<ItemRecord(WewReader&)> read;
  std::function<void(ItemRecord&)> afterRead;  // the documented changes of a round trip
};

// A default environment shared by every reader call.
const SectionEnv kEnv{};

std::vector<GoldenCase> Cases() {
  // Wraps a payload writer taking (writer, record) in a lambda so it fits the write field.
  auto item = [](auto fn) { return [fn](WewWriter& w, const ItemRecord& r) { fn(w, r); }; };
  // Binds a format version and kEnv, so reader(ReadCommanderPayload, 264) calls
  // ReadCommanderPayload(r, 264, kEnv).
  auto reader = [](auto fn, int v) { return [fn, v](WewReader& r) { return fn(r, v, kEnv); }; };
  return {
      {"weapon.hex", 1,
       [] {
         // The writer receives 200 as its extra argument and reading is done at version 270.
         // afterRead records that parm 15 comes back as 90 rather than 95 and parm 5 comes back as
         // 0.
         return Make(1, "MG1", "Gun", 0x9 | 0x2000 | 0x1000 | 0x40000 | 0x200,
                     {{1, 8}, {2, 100}, {3, 200}, {7, 300}, {6, 1000}, {14, 37}, {15, 95}, {11, 1408},
                      {10, 1408}, {12, 100}, {13, 99}, {33, 1}, {30, 500}, {32, 1}, {8, 2}, {21, 10},
                      {23, 128}, {24, 50}, {25, -1}, {34, 250}, {26, 5}, {17, 30}, {4, 65}, {16, 1}, {5, 7}},
                     {{5, "FXHit.pie"}, {8, "Fire.wav"}});
       },
       [](WewWriter& w, const ItemRecord& r) { WriteWeaponPayload(w, r, 200); },
       [](WewReader& r) { return ReadWeaponPayload(r, 270, kEnv); },
       [](ItemRecord& r) {
         r.SetParm(15, 90);  // stored as 90
         r.SetParm(5, 0);    // system points are not stored
       }},
      {"weapon_salvo_vtol.hex", 1,
       [] {
         // Empty name, with Excluded and AutoEnable both 255. There is no afterRead, so every
         // compared field must come back exactly as written.
         return Make(1, "Bomb", "", 0x4000 | 0x100 | 0x80000 | 0x400 | 0x8000,
                     {{1, 14}, {19, 4}, {18, 3}, {20, 20}, {14, 15}, {15, 45}, {9, -1}, {10, 512}, {12, 75},
                      {13, 66}, {33, 5}, {22, 3}, {27, 10}, {28, 64}, {29, 5}, {34, 123}},
                     {}, 255, 255);
       },
       [](WewWriter& w, const ItemRecord& r) { WriteWeaponPayload(w, r, 0); },
       [](WewReader& r) { return ReadWeaponPayload(r, 270, kEnv); }, nullptr},
      {"commander.hex", 6,
       [] { return Make(6, "CmdA", "Boss", 0x1, {{1, 300}, {2, 100}, {3, 10000}}, {{1, "MG1"}}, 255, 255); },
       item(WriteCommanderPayload), reader(ReadCommanderPayload, 264), nullptr},
      {"commander_auto.hex", 6,
       [] { return Make(6, "CmdB", "", 0x100 | 0x4, {{1, 5}, {2, 6}, {3, 7}}, {}); },
       item(WriteCommanderPayload), reader(ReadCommanderPayload, 264),
       [](ItemRecord& r) {
         for (int i = 1; i <= 3; ++i) r.SetParm(i, 0);  // left to the game
       }},
      {"sensor.hex", 2,
       [] {
         return Make(2, "Sn1", "Eye", 0x1 | 0x8, {{1, 2}, {2, 1}, {3, 2}, {7, 3}, {4, 4}, {5, 5}, {6, 6}, {8, 1024}, {9, 9}},
                     {{1, "Mount.pie"}});
       },
       item(WriteSensorPayload), reader(ReadSensorPayload, 265), nullptr},
      {"ecm.hex", 3,
       [] { return Make(3, "Ec1", "Jam", 0x2, {{1, 2}, {2, 1}, {3, 2}, {7, 3}, {4, 4}, {5, 5}, {6, 6}, {9, 9}}, {}, 255); },
       item(WriteEcmPayload), reader(ReadEcmPayload, 265), [](ItemRecord& r) { r.SetParm(1, 1); }},
      {"repair.hex", 4,
       [] { return Make(4, "Rp1", "Fix", 0x4, {{2, 1}, {3, 2}, {7, 3}, {4, 4}, {5, 5}, {6, 6}, {8, 8}, {9, 9}}, {}, 0, 255); },
       item(WriteRepairPayload), reader(ReadRepairPayload, 261), nullptr},
      {"truck.hex", 5,
       [] { return Make(5, "Tk1", "Dig", 0x8, {{2, 1}, {3, 2}, {7, 3}, {4, 4}, {5, 5}, {6, 6}, {8, 8}}, {}, 255); },
       item(WriteTruckPayload), reader(ReadTruckPayload, 260), nullptr},
      {"chassis.hex", 8,
       [] {
         // Excluded is 255 and AutoEnable stays at its default of 0.
         return Make(8, "Bd1", "Tank", 0x1 | 0x8, {{1, 3}, {2, 2}, {3, 3}, {7, 7}, {8, 8}, {6, 6}, {9, 9}, {10, 10}, {4, 4}, {5, 5}},
                     {{1, "body.pie"}}, 255);
       },
       item(WriteChassisPayload), reader(ReadChassisPayload, 262), nullptr},
      {"propulsion.hex", 9,
       [] {
         // Extra strings are pushed after the stri set by Make, in groups of three.
         ItemRecord r = Make(9, "Pr1", "Trk", 0, {{1, 3}, {2, 2}, {3, 3}, {7, 7}, {8, 8}, {6, 6}, {4, 4}, {5, 5}},
                             {{1, "trk.pie"}}, 0, 255);
         // Bd2 is excluded, "bd3" differs from Bd3 in case only, Bd9 is no
         // chassis at all: their graphics are kept all the same.  Bd3's
         // triple names no file and carries nothing.
         for (const char* s : {"Bd1", "left.pie", "0", "Bd2", "x.pie", "y.pie", "bd3", "m.pie", "0", "Bd9", "n.pie",
                               "n.pie", "Bd3", "0", "0"})
           r.Stris.push_back(s);
         // afterRead cuts the expected list to 14 entries, so reading returns no strings past
         // that.
         return r;
       },
       item(WritePropulsionPayload), reader(ReadPropulsionPayload, 266), [](ItemRecord& r) { r.Stris.resize(14); }},
      {"template.hex", 11,
       [] {
         // The stris name components by ID; most match IDs used in other cases, and Sn2 does not.
         // All must read back unchanged.
         return Make(11, "Ut1", "Unit", 0, {{1, 1}, {2, 5}, {3, 2}},
                     {{1, "Bd1"}, {2, "Pr1"}, {3, "Sn2"}, {4, "Sn1"}, {5, "Rp1"}, {6, "Ec1"}}, 255, 255);
       },
       item(WriteTemplatePayload), reader(ReadTemplatePayload, 266), nullptr},
      {"structure.hex", 7,
       [] {
         // Three stris are set out of index order (5, 6, then 1), and all sixteen parms must come
         // back as written.
         return Make(7, "St1", "Hq", 0x1, {{9, 2}, {1, 5}, {13, 1}, {5, 3}, {6, 2}, {7, 7}, {8, 8}, {3, 3}, {4, 4}, {2, 2},
                                           {10, 10}, {11, 11}, {12, 12}, {14, 14}, {15, 15}, {16, 1}},
                     {{5, "base.pie"}, {6, "hq.pie"}, {1, "MG1"}}, 255, 255);
       },
       item(WriteStructurePayload), reader(ReadStructurePayload, 267), nullptr},
      {"feature.hex", 14,
       [] { return Make(14, "Ft1", "Oak", 0x200, {{1, 3}, {2, 1}, {3, 1}, {4, 4}, {5, 5}}, {{1, "oak.pie"}}); },
       item(WriteFeaturePayload), reader(ReadFeaturePayload, 261), nullptr},
      {"function.hex", 10,
       [] { return Make(10, "Fn1", "", 0, {{1, 20}, {2, 2}}, {{1, "5"}, {2, "WEAPON"}}, 255); },
       item(WriteFunctionPayload), reader(ReadFunctionPayload, 262), nullptr},
      {"message.hex", 13,
       [] {
         // afterRead empties stri 2, so "Msg_MSG1" is written to the fixture but comes back as an
         // empty string.
         return Make(13, "Msg", "", 0, {}, {{1, "res"}, {2, "Msg_MSG1"}, {3, "Other"}, {6, "Line one"}, {7, "Two"}}, 255);
       },
       item(WriteMessagePayload), reader(ReadMessagePayload, 261), [](ItemRecord& r) { r.SetStri(2, ""); }},
      {"research.hex", 12,
       [] {
         // Six more strings are pushed after the indexed stris, and Refs holds six entries. None
         // of them is changed by a round trip.
         ItemRecord r = Make(12, "Rs1", "Topic", 0x1 | 0x100, {{1, 7}, {2, 5}, {3, 4096}, {4, 7}},
                             {{1, "I1"}, {2, "I2"}, {3, "Msg"}, {6, "St1"}}, 255);
         for (const char* s : {"1", "St1", "", "0", "Rs0", ""}) r.Stris.push_back(s);
         r.Refs = {"4", "Rp1", "0", "10", "Fn1", "0"};
         return r;
       },
       item(WriteResearchPayload), reader(ReadResearchPayload, 264), nullptr},
  };
}

// The parameter is an index into Cases().
class SectionGolden : public ::testing::TestWithParam<std::size_t> {};

TEST_P(SectionGolden, WriterMatchesFixtureAndReaderReadsItBack) {
  // Cases() is rebuilt on each test, and one case is copied out of it.
  const GoldenCase c = Cases()[GetParam()];
  const std::string expected = Fixture(c.fixture);
  // Stops here if the fixture could not be read, rather than comparing against nothing.
  ASSERT_FALSE(expected.empty()) << c.fixture;
  const ItemRecord written = c.record();
  WewWriter w;
  c.write(w, written);
  ASSERT_TRUE(w.ok());
  // Both sides are compared as hex text so that a failure shows a readable byte diff.
  EXPECT_EQ(ToHex(w.Data()), ToHex(expected)) << c.fixture;

  // The reader reads the fixture, not the writer's output, so the reader is still tested when the
  // writer is wrong.
  WewReader r(expected);
  ItemRecord read = c.read(r);
  // Every fixture byte must be consumed, or the payload has fields the reader skipped.
  EXPECT_EQ(r.Pos(), expected.size()) << "bytes left unread in " << c.fixture;
  // The expected record is the written one with the documented round-trip changes applied.
  ItemRecord want = written;
  if (c.afterRead) c.afterRead(want);
  // ListPos is not compared here, unlike in the round-trip test.
  EXPECT_EQ(read.ID, want.ID);
  EXPECT_EQ(read.Name, want.Name);
  EXPECT_EQ(read.Flags, want.Flags);
  EXPECT_EQ(read.Excluded, want.Excluded);
  EXPECT_EQ(read.AutoEnable, want.AutoEnable);
  EXPECT_EQ(read.Parms, want.Parms);
  EXPECT_EQ(read.Stris, want.Stris);
  EXPECT_EQ(read.Refs, want.Refs);
}

// The range 0 to 15 matches the sixteen entries of Cases(). Each test is named after its fixture
// up to the first dot, for example weapon_salvo_vtol.
INSTANTIATE_TEST_SUITE_P(Sections, SectionGolden, ::testing::Range<std::size_t>(0, 16),
                         [](const auto& info) {
                           std::string n = Cases()[info.param].fixture;
                           return n.substr(0, n.find('.'));
                         });

TEST(SectionGoldenTables, DefaultSystemsWarheadsTerrainAndModelFiles) {
  DataSet d;
  // The middle default is blank, and the read check below must keep it blank.
  d.DefaultSystems = {"Sn1", "", "Rp1"};
  // Warhead rows and columns are indexed from 1, and each value is r*100+c, so row 2 column 3
  // holds 203. Only row 2 is marked customised.
  for (int r = 1; r <= kWarheadRows; ++r) {
    auto& row = d.Warheads.Rows[static_cast<std::size_t>(r)];
    row.Customised = r == 2;
    for (int c = 1; c <= kWarheadColumns; ++c) row.Values[static_cast<std::size_t>(c)] = static_cast<std::int16_t>(r * 100 + c);
  }
  // Terrain rows and columns are indexed from 0, and each value is r*13+c, so row 1 column 2 holds
  // 15. Only row 0 is marked customised.
  for (int r = 0; r < kTerrainRows; ++r) {
    auto& row = d.Terrain.Rows[static_cast<std::size_t>(r)];
    row.Customised = r == 0;
    for (int c = 0; c < kTerrainColumns; ++c) row.Values[static_cast<std::size_t>(c)] = static_cast<std::int16_t>(r * 13 + c);
  }
  struct Table {
    const char* fixture;
    std::function<void(WewWriter&)> write;
    // One signature for all four tables: each reader fills either the dataset or the file list.
    std::function<void(WewReader&, DataSet&, std::vector<std::string>&)> read;
  };
  // The second name is expected back as "B.PIE" after reading.
  const std::vector<std::string> files{"a.pie", "B.pie"};
  const Table tables[] = {
      {"defaults.hex", [&](WewWriter& w) { WriteDefaultSystemsPayload(w, d); },
       [](WewReader& r, DataSet& out, auto&) { ReadDefaultSystemsPayload(r, 260, out); }},
      {"warheads.hex", [&](WewWriter& w) { WriteWarheadsPayload(w, d.Warheads); },
       [](WewReader& r, DataSet& out, auto&) { ReadWarheadsPayload(r, 261, out.Warheads); }},
      {"terrain.hex", [&](WewWriter& w) { WriteTerrainPayload(w, d.Terrain); },
       [](WewReader& r, DataSet& out, auto&) { ReadTerrainPayload(r, 261, out.Terrain); }},
      {"modelfiles.hex", [&](WewWriter& w) { WriteModelFilesPayload(w, files); },
       [](WewReader& r, DataSet&, std::vector<std::string>& f) { f = ReadModelFilesPayload(r, 260, nullptr); }},
  };
  for (const Table& t : tables) {
    SCOPED_TRACE(t.fixture);
    const std::string expected = Fixture(t.fixture);
    WewWriter w;
    t.write(w);
    EXPECT_EQ(ToHex(w.Data()), ToHex(expected));
    DataSet out;
    // Prefilled so the defaults check proves the reader overwrites all three entries, including
    // the blank one.
    out.DefaultSystems = {"x", "y", "z"};
    std::vector<std::string> readFiles;
    WewReader r(expected);
    t.read(r, out, readFiles);
    // Each table payload must be consumed to its last byte.
    EXPECT_EQ(r.Pos(), expected.size());
    // Each fixture checks only the part its reader fills.
    if (std::string(t.fixture) == "defaults.hex") {
      EXPECT_EQ(out.DefaultSystems, d.DefaultSystems);
    }
    if (std::string(t.fixture) == "warheads.hex") {
      // For warheads only Rows is compared, while terrain is compared whole.
      EXPECT_EQ(out.Warheads.Rows, d.Warheads.Rows);
    }
    if (std::string(t.fixture) == "terrain.hex") {
      EXPECT_EQ(out.Terrain, d.Terrain);
    }
    if (std::string(t.fixture) == "modelfiles.hex") {
      EXPECT_EQ(readFiles, (std::vector<std::string>{"a.pie", "B.PIE"}));
    }
  }
}

// Checks a whole file that holds no items: header, info and default systems with one corequisite.
TEST(FileGolden, HeaderInformationAndDefaultSystems) {
  Project p;
  p.StandardName = kStdName;
  p.ModOptions.Corequisites.push_back({"Req.wdg", "Req", 7});
  p.Data.DefaultSystems = {"", "", ""};
  WewWriter w;
  std::array<std::int16_t, 18> versions{};
  // The version array passed to the writer is all zeros.
  ASSERT_TRUE(WriteProjectImage(p, w, versions, "2.64.270"));
  const std::string expected = Fixture("project_empty.hex");
  EXPECT_EQ(ToHex(w.Data()), ToHex(expected));

  const DataSet standard = SmallStandard();
  StandardAccess access = AccessTo(standard);
  ScriptedPrompter prompter;
  Project back;
  // The result must be exactly the standard-loaded bit, with no other bits set.
  EXPECT_EQ(ReadProjectBytes(expected, "e.wew", back, access, prompter, {}), kResultStandardLoaded);
  EXPECT_EQ(back.ModOptions, p.ModOptions);
  EXPECT_EQ(back.CreatorVersion, "2.64.270");
  EXPECT_EQ(back.NameCoding, 5);
  EXPECT_TRUE(prompter.asked.empty());
}

}  // namespace
}  // namespace qlmw
