// Readers of section versions written by earlier program versions, from
// small hand-made payloads.

#include <gtest/gtest.h>

#include <functional>

#include "PfTestData.h"
#include "base/CaptureLogSink.h"
#include "projectfiles/ItemPayloads.h"
#include "projectfiles/ProjectReader.h"
#include "projectfiles/TablePayloads.h"
#include "projectfiles/WeaponPayload.h"

namespace qlmw {
namespace {

using namespace pftest;

// payload writes the bytes, read parses them at one section version, and check asserts the result.
// coding goes to SetNameCoding; 5 unless a case sets it (the template case uses 4).
struct OldCase {
  const char* name;
  std::function<void(WewWriter&)> payload;
  std::function<ItemRecord(WewReader&)> read;
  std::function<void(const ItemRecord&)> check;
  int coding = 5;
};

// Builds a section environment that gives the readers project data and a creator revision.
SectionEnv EnvWith(const DataSet* project, int creatorRevision = 0) {
  SectionEnv e;
  e.project = project;
  e.creatorRevision = creatorRevision;
  return e;
}

// Built once: weapon MG1 (parameters 2, 3 and 6 = 100, 200, 3000) and research topic R1 (parameter
// 1 = 42). The commander cases take differences against MG1; the research case reads R1's key.
const DataSet& WeaponsOnly() {
  static const DataSet d = [] {
    DataSet s;
    ItemRecord mg = NewRecord(1);
    mg.ID = "MG1";
    mg.SetParm(2, 100);
    mg.SetParm(3, 200);
    mg.SetParm(6, 3000);
    s.Table(1).Items.push_back(mg);
    ItemRecord topic = NewRecord(12);
    topic.ID = "R1";
    topic.SetParm(1, 42);
    s.Table(12).Items.push_back(topic);
    return s;
  }();
  return d;
}

std::vector<OldCase> Cases() {
  // Static, and pointing at the static set from WeaponsOnly, so the pointer stays valid across
  // every call of Cases.
  static const SectionEnv env = EnvWith(&WeaponsOnly());
  return {
      {"commander263_differences",
       [](WewWriter& w) {
         w.Plain("C1");
         w.Coded("Boss");
         w.U8(0x02);
         // The commander names weapon MG1. The three values that follow are differences from MG1's
         // cost, build points and weight, giving 105, 150 and 4000.
         w.Coded("MG1");
         w.I16(5);      // cost: weapon's 100 + 5
         w.I16(-50);    // build points: 200 - 50
         w.I32(1000);   // weight: 3000 + 1000
       },
       [](WewReader& r) { return ReadCommanderPayload(r, 263, env); },
       [](const ItemRecord& c) {
         EXPECT_EQ(c.Parm(1), 105);
         EXPECT_EQ(c.Parm(2), 150);
         EXPECT_EQ(c.Parm(3), 4000);
       }},
      {"commander261_cost_only",
       [](WewWriter& w) {
         w.Plain("C2");
         w.Coded("");
         w.U8(0);
         // No weapon has this ID, so the cost difference 7 becomes the cost itself. Version 261
         // stores only the cost.
         w.Coded("Unknown");
         w.I16(7);
       },
       [](WewReader& r) { return ReadCommanderPayload(r, 261, env); },
       [](const ItemRecord& c) {
         EXPECT_EQ(c.Parm(1), 7);  // no such weapon: differences from 0
         EXPECT_EQ(c.Parm(2), 0);
       }},
      {"sensor260_type_in_status",
       [](WewWriter& w) {
         w.Plain("S1");
         w.Coded("Eye");
         // 0x71: bits 5 to 7 give type 3 (Parm 1), 0x01 gives AutoEnable 255, and 0x10 gives flag
         // 0x8.
         w.U8((3 << 5) | 0x11);  // type 3, auto-enable, design
         for (int i = 0; i < 5; ++i) w.I16(i);
         w.I32(6);
         w.I32(7);
         // This int16 is the value checked as Parm 9.
         w.I16(8);
         w.Coded("");
         w.Coded("");
       },
       [](WewReader& r) { return ReadSensorPayload(r, 260, env); },
       [](const ItemRecord& s) {
         EXPECT_EQ(s.Family, 2);
         EXPECT_EQ(s.Parm(1), 3);
         EXPECT_EQ(s.AutoEnable, 255);
         EXPECT_EQ(s.Flags, 0x8u);
         EXPECT_EQ(s.Parm(9), 8);
       }},
      {"sensor_marked_as_ecm",
       [](WewWriter& w) {
         w.Plain("E1");
         w.Coded("Jam");
         w.U8(0);
         // The 0x80 byte turns the sensor into family 3 instead of 2.
         w.U8(0x80);
         for (int i = 0; i < 5; ++i) w.I16(0);
         w.I32(0);
         w.I32(0);
         w.I16(0);
         w.Coded("");
         w.Coded("");
       },
       [](WewReader& r) { return ReadSensorPayload(r, 265, env); },
       [](const ItemRecord& s) { EXPECT_EQ(s.Family, 3); }},
      {"repair_marked_as_truck",
       [](WewWriter& w) {
         w.Plain("T1");
         w.Coded("Dig");
         // 0x80 in the repair's status byte moves it to family 5.
         w.U8(0x80);
         for (int i = 0; i < 5; ++i) w.I16(0);
         w.I32(0);
         w.I16(0);
         w.Coded("");
         w.Coded("");
         w.I16(0);
       },
       [](WewReader& r) { return ReadRepairPayload(r, 261, env); },
       [](const ItemRecord& s) { EXPECT_EQ(s.Family, 5); }},
      {"chassis261_skips_int32",
       [](WewWriter& w) {
         w.Plain("B1");
         // Version 261 reads and drops this int32 before the name.
         w.I32(-1);
         w.Coded("Body");
         // 1 << 5 yields Parm 1 = 1. The last int16 (5) is checked as Parm 5.
         w.U8(1 << 5);
         w.I16(2);
         w.I16(3);
         w.I32(7);
         w.I32(8);
         w.I32(6);
         w.I16(9);
         w.I16(10);
         w.Coded("");
         w.Coded("");
         w.I16(4);
         w.I16(5);
       },
       [](WewReader& r) { return ReadChassisPayload(r, 261, env); },
       [](const ItemRecord& b) {
         EXPECT_EQ(b.Name, "Body");
         EXPECT_EQ(b.Parm(1), 1);
         EXPECT_EQ(b.Parm(5), 5);
       }},
      {"propulsion265_length_prefixed_graphics",
       [](WewWriter& w) {
         w.Plain("P1");
         w.Coded("Prop");
         w.U8(0);
         w.U8(1);
         w.I16(0);
         w.I16(0);
         w.I32(0);
         w.I32(0);
         w.I32(0);
         w.Coded("");
         w.I16(0);
         w.I16(0);
         w.Fixed("G");
         // Three length bytes, 3, 5 and 1, match "Bd1", "l.pie" and "0" that follow. They land in
         // Stris 2 to 4 ahead of a closing zero byte.
         w.U8(3);
         w.U8(5);
         w.U8(1);
         w.Fixed(Scr("Bd1") + Scr("l.pie") + Scr("0"));
         w.U8(0);
       },
       [](WewReader& r) { return ReadPropulsionPayload(r, 265, env); },
       [](const ItemRecord& p) {
         EXPECT_EQ(p.Stris, (std::vector<std::string>{"", "", "Bd1", "l.pie", "0"}));
       }},
      {"template260_old_numbering_six_char_tag",
       [](WewWriter& w) {
         w.Plain("U1");
         w.Plain("Unit");  // names plain in files of kind 4
         w.I16(5);         // old unit type 5 becomes 3
         w.I16(1);
         // Six plain strings: Ec1 is checked as Stri 6 and Rp1 as Stri 5; "extra" is read and left
         // out of the checks.
         for (const char* s : {"Bd1", "Pr1", "Sn1", "Ec1", "extra", "Rp1"}) w.Plain(s);
         // After this six-character tag, Ec2 is read into Stri 3.
         w.Fixed("{ECMs}");
         w.Plain("Ec2");
       },
       [](WewReader& r) { return ReadTemplatePayload(r, 260, env); },
       [](const ItemRecord& u) {
         EXPECT_EQ(u.Parm(1), 3);
         EXPECT_EQ(u.Excluded, 0);
         EXPECT_EQ(u.Stri(6), "Ec1");
         EXPECT_EQ(u.Stri(5), "Rp1");
         EXPECT_EQ(u.Parm(3), 3);
         EXPECT_EQ(u.Stri(3), "Ec2");
       },
       4},
      {"structure261_turret_from_weapon_and_sensor",
       [](WewWriter& w) {
         w.Plain("X1");
         w.Coded("Tower");
         w.U8(0xFF);  // byte of 231..265, overridden
         // The old status byte above is overridden, and this byte gives AutoEnable 255.
         w.U8(0x01);  // auto-enable
         w.I16(1);
         w.I16(2);
         w.U8(3);  // width and breadth as bytes before 267
         w.U8(4);
         // After six int16 values, the int32 900 becomes Parm 11. Of the next three int16 values,
         // the last (2) is checked as Parm 16.
         for (int i = 0; i < 6; ++i) w.I16(i);
         w.I32(900);
         for (int i = 0; i < 3; ++i) w.I16(i);
         w.I16(99);  // skipped before 262
         w.Coded("0");         // base model
         w.Coded("tower.pie"); // structure model
         w.Coded("ZNULLECM");
         w.Coded("MySensor");
         w.Coded("");
         // With no weapon, MySensor is Stri 1 and Stri 2 reads ZNULLSENSOR. The "0" base model is
         // checked as Stri 5 and tower.pie as Stri 6.
         w.Coded("zNullWeapon");  // no weapon: the sensor stays the turret
       },
       [](WewReader& r) { return ReadStructurePayload(r, 261, env); },
       [](const ItemRecord& s) {
         EXPECT_EQ(s.AutoEnable, 255);
         EXPECT_EQ(s.Parm(5), 3);
         EXPECT_EQ(s.Parm(6), 4);
         EXPECT_EQ(s.Parm(11), 900);
         EXPECT_EQ(s.Parm(16), 2);
         EXPECT_EQ(s.Stri(1), "MySensor");
         EXPECT_EQ(s.Stri(2), "ZNULLSENSOR");
         EXPECT_EQ(s.Stri(5), "0");  // "0" base model: models exchanged before 263
         EXPECT_EQ(s.Stri(6), "tower.pie");
       }},
      {"structure264_six_char_tag_short_durability",
       [](WewWriter& w) {
         w.Plain("X2");
         w.Coded("");
         w.U8(0);
         w.U8(0);
         w.I16(0);
         w.I16(0);
         w.U8(1);
         w.U8(1);
         for (int i = 0; i < 6; ++i) w.I16(0);
         // The environment gives creator revision 97 and no project data, so durability is an
         // int16 (Parm 11 = 1234).
         w.I16(1234);  // durability as int16 for creator revisions 96..99
         for (int i = 0; i < 3; ++i) w.I16(0);
         for (int i = 0; i < 5; ++i) w.Coded("");
         // The weapon named after this tag, MG1, becomes Stri 1, and Parm 16 reads 1.
         w.Fixed("{Wepn}");
         w.Coded("MG1");
       },
       [](WewReader& r) { return ReadStructurePayload(r, 264, EnvWith(nullptr, 97)); },
       [](const ItemRecord& s) {
         EXPECT_EQ(s.Parm(11), 1234);
         EXPECT_EQ(s.Parm(16), 1);
         EXPECT_EQ(s.Stri(1), "MG1");
       }},
      {"feature260_int16_sides",
       [](WewWriter& w) {
         w.Plain("F1");
         w.Coded("Rock");
         // The two int16 sides are Parm 2 and Parm 3. The byte 0x84 yields Parm 1 = 4 and Excluded
         // 255.
         w.I16(2);
         w.I16(3);
         w.U8(0x84);
         w.I16(5);
         w.I32(6);
         w.Coded("");
       },
       [](WewReader& r) { return ReadFeaturePayload(r, 260, env); },
       [](const ItemRecord& f) {
         EXPECT_EQ(f.Parm(2), 2);
         EXPECT_EQ(f.Parm(3), 3);
         EXPECT_EQ(f.Parm(1), 4);
         EXPECT_EQ(f.Excluded, 255);
       }},
      {"function261_type_int16_and_dash_field",
       [](WewWriter& w) {
         w.Plain("Fn");
         // 0x01 yields Excluded 255, and the int16 9 is the type (Parm 1).
         w.U8(0x01);
         w.I16(9);
         // Three X marks give Parm 2 = 3, and the three coded strings fill Stris 1 to 3.
         w.Fixed("XXX-----");  // three values
         w.Coded("1");
         w.Coded("2");
         w.Coded("3");
       },
       [](WewReader& r) { return ReadFunctionPayload(r, 261, env); },
       [](const ItemRecord& f) {
         EXPECT_EQ(f.Excluded, 255);
         EXPECT_EQ(f.Parm(1), 9);
         EXPECT_EQ(f.Parm(2), 3);
         EXPECT_EQ(f.Stris, (std::vector<std::string>{"", "1", "2", "3"}));
       }},
      {"message260_without_excluded_byte",
       [](WewWriter& w) {
         // Version 260 has no excluded byte, so Excluded stays 0. "movie" is Stri 1, and the
         // second of the eight strings, "text", is Stri 6.
         w.Plain("M1");
         w.Coded("movie");
         for (int i = 0; i < 8; ++i) w.Coded(i == 1 ? "text" : "");
       },
       [](WewReader& r) { return ReadMessagePayload(r, 260, env); },
       [](const ItemRecord& m) {
         EXPECT_EQ(m.Excluded, 0);
         EXPECT_EQ(m.Stri(1), "movie");
         EXPECT_EQ(m.Stri(6), "text");
       }},
      {"research261_fixed_entry_order_and_key_from_standard",
       [](WewWriter& w) {
         w.Plain("R1");
         w.Coded("Topic");
         // 0xE0: bits 6 and 7 give automatic research 3 (Parm 2), and 0x20 gives Excluded 255. The
         // int32 500 does not become Parm 1.
         w.U8((3 << 6) | 0x20);  // automatic research 3 in bits 6..7, excluded
         w.I32(500);
         for (int i = 0; i < 5; ++i) w.Coded("");
         w.I16(0);
         w.Coded("");
         w.Fixed("P");
         w.U8(0);
         w.Coded("R0");
         w.Fixed("F");
         w.Coded("Fn1");
         w.Fixed("F");
         // The "0" function entry is dropped, and the byte 9 ends the F entries. The reference
         // list then holds Fn1 and Tk1 in the fixed order the check spells out.
         w.Coded("0");  // not a function: dropped
         w.U8(9);       // ends the F entries
         w.Fixed("R");
         w.U8(4);
         w.Coded("Tk1");
         w.Coded("0");
         w.U8(0);
       },
       [](WewReader& r) {
         // Only the standard is set, so Parm 1 = 42 comes from R1 in WeaponsOnly.
         static const SectionEnv withStandard = [] {
           SectionEnv e;
           e.standard = &WeaponsOnly();
           return e;
         }();
         return ReadResearchPayload(r, 261, withStandard);
       },
       [](const ItemRecord& t) {
         EXPECT_EQ(t.Parm(1), 42);
         EXPECT_EQ(t.Parm(2), 3);
         EXPECT_EQ(t.Excluded, 255);
         EXPECT_EQ(t.Stri(8), "R0");
         EXPECT_EQ(t.Refs, (std::vector<std::string>{"10", "Fn1", "0", "5", "Tk1", "0"}));
       }},
  };
}

class OlderSection : public ::testing::TestWithParam<std::size_t> {};

// Each case is replayed: payload written, reader set to the case's name coding, then read. The
// reader must stop exactly at the end of the written bytes before the field checks run.
TEST_P(OlderSection, ReadsTheOlderLayout) {
  const OldCase c = Cases()[GetParam()];
  WewWriter w;
  c.payload(w);
  ASSERT_TRUE(w.ok());
  WewReader r(w.Data());
  r.SetNameCoding(c.coding);
  ItemRecord item = c.read(r);
  EXPECT_EQ(r.Pos(), w.Size()) << "payload not read to its end";
  c.check(item);
}

// The range end must equal the number of entries in Cases (14), and each test takes its case's
// name.
INSTANTIATE_TEST_SUITE_P(Versions, OlderSection, ::testing::Range<std::size_t>(0, 14),
                         [](const auto& info) { return std::string(Cases()[info.param].name); });

// Cells start at -1 so untouched columns show. Each row writes 11 int16 values, r*10+c, then the
// "*S" end mark.
TEST(OlderTables, WarheadsBefore252KeepTheStandardsColumns) {
  WarheadChart chart;
  for (int r = 1; r <= 6; ++r) {
    for (int c = 1; c <= 13; ++c) chart.Rows[static_cast<std::size_t>(r)].Values[static_cast<std::size_t>(c)] = -1;
  }
  WewWriter w;
  for (int r = 1; r <= 6; ++r) {
    for (int c = 0; c < 11; ++c) w.I16(r * 10 + c);  // 11 columns: no 5 and 8
  }
  w.Fixed("*S");
  WewReader rd(w.Data());
  ReadWarheadsPayload(rd, 251, chart);
  EXPECT_EQ(rd.Pos(), w.Size());
  const auto& row = chart.Rows[2];
  EXPECT_TRUE(row.Customised);
  // Row 2 holds 20 to 30. File columns 1 to 4 fill columns 1 to 4, so column 4 gets 23, column 5
  // is passed over, 24 and 25 go to 6 and 7, column 8 is passed over, and 30 reaches 13.
  EXPECT_EQ(row.Values[4], 23);
  EXPECT_EQ(row.Values[5], -1);
  EXPECT_EQ(row.Values[6], 24);
  EXPECT_EQ(row.Values[7], 25);
  EXPECT_EQ(row.Values[8], -1);
  EXPECT_EQ(row.Values[13], 30);
}

TEST(OlderSections, PgfxAddsGraphicsToListedPropulsions) {
  DataSet standard = SmallStandard();
  Project p = EmptyProject(standard);
  WewWriter w;
  w.Fixed("QLMW 2.6.4.Binary");
  std::size_t m = w.BeginSection("[Info]", 266);
  w.Plain("2.64.270");
  w.Plain(kStdName);
  w.Coded("");
  w.Coded("");
  w.I32(1);
  w.I16(0);
  w.Fixed("{E}");
  w.EndSection(m);
  // Only Std9_1 is listed through a propulsion section; the graphics section below also names
  // Std9_2.
  m = w.BeginSection("[Prpl]", 266);
  WritePropulsionPayload(w, Rec(9, "Std9_1"));
  w.EndSection(m);
  m = w.BeginSection("[PGFX]", 261);
  // Each of the two graphics entries is the ID length, then lengths 6, 5 and 1 for Std8_2, l.pie
  // and 0, then the strings.
  w.U8(2);
  for (const char* prop : {"Std9_1", "Std9_2"}) {  // the second is not listed
    w.U8(static_cast<std::int64_t>(std::string(prop).size()));
    w.U8(6);
    w.U8(5);
    w.U8(1);
    w.Fixed(Scr(prop) + Scr("Std8_2") + Scr("l.pie") + Scr("0"));
  }
  w.EndSection(m);
  ScriptedPrompter prompter;
  Project target;
  StandardAccess access = AccessTo(standard);
  EXPECT_GE(ReadProjectBytes(w.Data(), "g.wew", target, access, prompter, {}), 0);
  const ItemRecord& prop = target.Data.Table(9).Items[1];
  EXPECT_EQ(prop.Stris, (std::vector<std::string>{"", "", "Std8_2", "l.pie", "0"}));
  // The unlisted Std9_2 keeps its standard record unchanged, and the section version is recorded.
  EXPECT_EQ(target.Data.Table(9).Items[2], standard.Table(9).Items[2]);
  EXPECT_EQ(target.SectionVersions[kVersionPropGfx], 261);
  EXPECT_TRUE(prompter.asked.empty());
}

TEST(OlderSections, WeaponSection255HoldsSeveralWeaponsAndEmptiesTheList) {
  DataSet standard = SmallStandard();
  WewWriter w;
  // This layout has no info section: the standard name follows as an int16 length and its bytes,
  // then the weapon section.
  w.Fixed("QLMW 2.5.5.Binary");
  w.I16(static_cast<std::int64_t>(std::string(kStdName).size()));
  w.Fixed(kStdName);
  w.Fixed("[Wepn]");
  w.I16(255);
  w.U8(2);
  // The int32 length is written as 0 and patched below, once the two weapons' size is known.
  std::size_t lenAt = w.Size();
  w.I32(0);
  std::size_t start = w.Size();
  for (const char* id : {"OldA", "OldB"}) {
    w.Plain(id);
    w.I32(0);       // skipped in 233..261
    w.Plain("name");
    w.U8(1);        // auto-enable byte of 231..260
    w.U8(0);        // status
    w.U8(0);
    w.I16(0); w.I16(0); w.I16(0);
    w.I32(0);
    w.I16(0);       // VTOL runs
    w.I16(0); w.I16(0); w.I16(0);
    w.I32(0); w.I32(0); w.I32(0);
    w.I16(0); w.I16(0);
    w.U8(0);
    for (int i = 0; i < 5; ++i) w.I16(0);
    w.U8(0);
    w.I16(0);       // blast radius 0: nothing follows
    w.U8(0);
    w.U8(0);        // explosion size
    w.I16(0);
    w.I16(0); w.I16(0); w.I16(0);
    w.I16(0);
    w.U8(0); w.I16(0);
    for (int i = 0; i < 7; ++i) w.Plain("");
    w.I16(0); w.I16(0);
    for (int i = 0; i < 3; ++i) w.Plain("");
  }
  std::string bytes = w.Data();
  const auto len = static_cast<std::uint32_t>(bytes.size() - start);
  // The payload size is written into the four bytes at lenAt, low byte first.
  for (int i = 0; i < 4; ++i) bytes[lenAt + static_cast<std::size_t>(i)] = static_cast<char>((len >> (8 * i)) & 0xFF);
  ScriptedPrompter prompter;
  Project target;
  StandardAccess access = AccessTo(standard);
  int rc = ReadProjectBytes(bytes, "old.wew", target, access, prompter, {});
  // Two weapons in one 255 section: both are listed, OldA gets AutoEnable 255 from its old
  // auto-enable byte, and name coding 4 is chosen.
  EXPECT_EQ(rc, kResultStandardLoaded | kResultCustomised);
  ASSERT_EQ(target.Data.Table(1).ListCount(), 2);
  const ItemRecord& a = target.Data.Table(1).Items[static_cast<std::size_t>(target.Data.Table(1).IndexList[1])];
  EXPECT_EQ(a.ID, "OldA");
  EXPECT_EQ(a.AutoEnable, 255);
  EXPECT_EQ(target.NameCoding, 4);
  EXPECT_TRUE(prompter.asked.empty());
}

}  // namespace
}  // namespace qlmw
