// qlmwc export, import and sections on projects of the sample standard.

#include <gtest/gtest.h>

#include "ToolFixture.h"
#include "base/SystemInterfaces.h"
#include "databases/StandardLoader.h"
#include "model/ItemOps.h"
#include "projectfiles/ProjectSaver.h"
#include "support/FakePrompter.h"

namespace qlmw::tooltest {
namespace {

// Substring test used for every output check below.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// SetUp builds two projects with core calls and saves them in the work folder. from customises
// QW-Gatling (cost 777) and QX-Wall (cost 1999) and adds QW-Custom as a copy of QW-Gatling; target
// is saved straight from Fresh. The tests then run qlmwc on these paths.
class TransferTest : public ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    // The fixture's own Standard must load first, because Fresh, Customise and AddCopy all read
    // standard.Data.
    ASSERT_EQ(LoadStandard(folder, "Sample.sdb", false, standard, nullptr), kLoadOk);
    // "from" customises a default weapon, adds a weapon and a structure.
    Project p = Fresh();
    // The tests later find family 1 under Weapons (Wp) and family 7 under Structures (Sx).
    Customise(p, 1, "QW-Gatling", 777);
    Customise(p, 7, "QX-Wall", 1999);
    AddCopy(p, 1, "QW-Gatling", "QW-Custom");
    from = Save(p, "from.wew");
    target = Save(Fresh(), "target.wew");
  }

  Project Fresh() {
    Project p;
    SystemClock clock;
    NewProject(p, standard.Data, standard.FileName, clock);
    return p;
  }
  // Lists a default item with a new cost (Parms 2).
  void Customise(Project& p, int family, const std::string& id, int cost) {
    // pos must be positive. IndexList maps it to the slot in Items whose Parm 2 is set.
    const int pos = AddToProject(p, standard.Data, family, standard.Data, id, AddMode::Keep);
    ASSERT_GT(pos, 0) << id;
    FamilyTable& t = p.Data.Table(family);
    t.Items[static_cast<std::size_t>(t.IndexList[static_cast<std::size_t>(pos)])].SetParm(2, cost);
  }
  void AddCopy(Project& p, int family, const std::string& id, const std::string& newId) {
    // Duplicate adds a copy that ChangeID then renames. Both calls must return a positive result.
    const int pos = AddToProject(p, standard.Data, family, standard.Data, id, AddMode::Duplicate);
    ASSERT_GT(pos, 0);
    ASSERT_GT(ChangeID(p, standard.Data, family, pos, newId), 0);
  }
  // Saves a copy of p and returns the path even if the save failed, after recording the failure.
  std::string Save(Project p, const std::string& name) {
    test::FakePrompter prompter;
    EXPECT_EQ(SaveProject(p, Path(name), prompter), 1);
    return Path(name);
  }

  Standard standard;
  std::string from, target;
};

TEST_F(TransferTest, HelpForEachCommand) {
  for (const char* cmd : {"export", "import", "sections", "salvage"}) {
    // Each command's own help exits 0 and starts with "Usage: qlmwc <cmd>". The general help lists
    // the command after two spaces.
    RunResult r = Qlmwc({cmd, "--help"});
    EXPECT_EQ(r.code, 0) << cmd;
    EXPECT_EQ(r.out.rfind(std::string("Usage: qlmwc ") + cmd, 0), 0u) << r.out;
    EXPECT_TRUE(Has(Qlmwc({"--help"}).out, std::string("  ") + cmd + " ")) << cmd;
  }
}

TEST_F(TransferTest, TextExportsWholeWeaponsOrChart) {
  RunResult r = Qlmwc({"export", from, Path("all.txt")});
  ASSERT_EQ(r.code, 0) << r.err;
  const std::string all = ReadAll(Path("all.txt"));
  // The text export starts with the format line and the standard line, each followed by a blank
  // line, with CRLF endings.
  EXPECT_EQ(all.rfind("QLMW 2.5.0.Text\r\n\r\nWEW.Standard=1.11 Update\r\n\r\n", 0), 0u);
  EXPECT_TRUE(Has(all, "Begin Weapon.QW-Gatling\r\n  .Name=Rotary Slug Gun\r\n"));
  EXPECT_TRUE(Has(all, "Begin Weapon.QW-Custom\r\n"));
  EXPECT_TRUE(Has(all, "  .Cost=777\r\n"));
  EXPECT_FALSE(Has(all, "Begin Warheads")) << "the chart equals the standard's";

  ASSERT_EQ(Qlmwc({"export", from, Path("chart.txt"), "--family", "warheads"}).code, 0);
  const std::string chart = ReadAll(Path("chart.txt"));
  // With --family warheads the chart is written on its own.
  EXPECT_TRUE(Has(chart, "Begin Warheads\r\n  .Types= LEGS, WHLS,HF-TX, TRAX, SKI , HOVR"));
  // Rows are keyed by their display name, not the game's code in capitals.
  EXPECT_TRUE(Has(chart, "  .Anti Personnel= 140 , 100 ,  90 ,")) << chart;
  EXPECT_FALSE(Has(chart, "Begin Weapon"));

  ASSERT_EQ(Qlmwc({"export", from, Path("w.TXT"), "--family", "Wp"}).code, 0);
  // The code Wp and an upper-case .TXT extension give the same bytes as the export without
  // --family, which therefore holds the weapons alone.
  EXPECT_EQ(ReadAll(Path("w.TXT")), all);

  // The loader refuses what it wrote.
  RunResult info = Qlmwc({"info", Path("all.txt")});
  EXPECT_EQ(info.code, 1);
  // info refuses the text file with exit code 1.
  EXPECT_TRUE(Has(info.err, "Plain-text QLMW data not supported now. Sorry!")) << info.err;
}

TEST_F(TransferTest, SingleFamilyFilesLoadBackWithThatFamilyAlone) {
  ASSERT_EQ(Qlmwc({"export", from, Path("w.wew"), "--family", "weapons"}).code, 0);
  ASSERT_EQ(Qlmwc({"export", from, Path("s.wew"), "--family", "Sx"}).code, 0);

  RunResult w = Qlmwc({"sections", Path("w.wew")});
  ASSERT_EQ(w.code, 0) << w.err;
  // A .wew exported with one family holds neither [Desg] nor [Strx].
  EXPECT_FALSE(Has(w.out, "[Desg]"));
  EXPECT_FALSE(Has(w.out, "[Strx]"));
  RunResult wi = Qlmwc({"info", Path("w.wew")});
  // Both weapons are listed, in this order, with their names.
  EXPECT_TRUE(Has(wi.out, "  Weapons (Wp): 2\n    QW-Gatling  Rotary Slug Gun\n    QW-Custom")) << wi.out;
  EXPECT_TRUE(Has(wi.out, "  Structures (Sx): 0\n"));

  RunResult si = Qlmwc({"info", Path("s.wew")});
  EXPECT_TRUE(Has(si.out, "  Weapons (Wp): 0\n"));
  EXPECT_TRUE(Has(si.out, "  Structures (Sx): 1\n    QX-Wall  Duracrete Wall\n")) << si.out;
}

TEST_F(TransferTest, ExportRefusals) {
  // taken.txt is written first so that the "give --yes" case meets an existing file.
  ASSERT_EQ(Qlmwc({"export", from, Path("taken.txt")}).code, 0);
  struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"export", from, Path("x.doc")}, "must end in .txt"},
      {{"export", from, Path("x.wew")}, "needs --family"},
      {{"export", from, Path("x.txt"), "--family", "Sx"}, "weapons and the warheads chart only"},
      {{"export", from, Path("x.wew"), "--family", "sensors"}, "unexportable family"},
      {{"export", from, Path("x.wew"), "--family", "warheads"}, "not customised"},
      {{"export", from, Path("taken.txt")}, "give --yes"},
      {{"export", Path("missing.wew"), Path("y.txt")}, "no such project file"},
  };
  for (const auto& c : cases) {
    RunResult r = Qlmwc(c.args);
    // Each refusal exits 1 with its message on stderr.
    EXPECT_EQ(r.code, 1) << c.message;
    EXPECT_TRUE(Has(r.err, c.message)) << c.message << ": " << r.err;
  }
  // None of the refused exports has written x.wew or y.txt.
  EXPECT_FALSE(fs::exists(Path("x.wew")));
  EXPECT_FALSE(fs::exists(Path("y.txt")));
}

TEST_F(TransferTest, ImportStopsOnTakenIdsThenCopiesOrReplaces) {
  const std::string before = ReadAll(target);
  // Without --on-conflict, import lists the ids that target already holds and exits 1. QW-Custom,
  // which target lacks, is not listed, and target stays the same byte for byte.
  RunResult stop = Qlmwc({"import", target, from});
  EXPECT_EQ(stop.code, 1);
  EXPECT_TRUE(Has(stop.out, "  Wp QW-Gatling  Rotary Slug Gun\n")) << stop.out;
  EXPECT_TRUE(Has(stop.out, "  Sx QX-Wall  Duracrete Wall\n"));
  EXPECT_FALSE(Has(stop.out, "QW-Custom"));
  EXPECT_EQ(ReadAll(target), before);

  // duplicate gives a clashing id the suffix -2. --family weapons keeps QX-Wall out, so the
  // structure count stays 0.
  RunResult copy = Qlmwc({"import", target, from, "--family", "weapons", "--on-conflict", "duplicate"});
  ASSERT_EQ(copy.code, 0) << copy.err;
  EXPECT_TRUE(Has(copy.out, "Imported 2 items")) << copy.out;
  EXPECT_TRUE(Has(copy.out, "  Wp QW-Gatling as QW-Gatling-2\n"));
  RunResult info = Qlmwc({"info", target});
  EXPECT_TRUE(Has(info.out, "  Weapons (Wp): 2\n    QW-Gatling-2  Rotary Slug Gun\n    QW-Custom")) << info.out;
  EXPECT_TRUE(Has(info.out, "  Structures (Sx): 0\n"));
  const std::string original = Qlmwc({"get", from, "Wp", "QW-Gatling"}).out;
  ASSERT_EQ(original.rfind("QW-Gatling,", 0), 0u) << original;
  // Project files hold no system points (column 7): a weapon the standard
  // knows takes the standard's on loading, the renamed copy has none.
  std::string copied = "QW-Gatling-2" + original.substr(10);
  std::size_t at = 0;
  // After six commas, at is the start of the seventh field. For example, in "a,b,c,d,e,f,g,h" it
  // points at g, which the next line replaces with 0.
  for (int column = 1; column < 7; ++column) at = copied.find(',', at) + 1;
  copied.replace(at, copied.find(',', at) - at, "0");
  EXPECT_EQ(Qlmwc({"get", target, "Wp", "QW-Gatling-2"}).out, copied);

  // --id limits the import to QX-Wall. replace overwrites target's own item, so one structure
  // remains.
  RunResult replace = Qlmwc({"import", target, from, "--id", "QX-Wall", "--on-conflict", "replace"});
  ASSERT_EQ(replace.code, 0) << replace.err;
  EXPECT_TRUE(Has(replace.out, "  Sx QX-Wall (replaced)\n")) << replace.out;
  EXPECT_TRUE(Has(Qlmwc({"info", target}).out, "  Structures (Sx): 1\n    QX-Wall"));
}

TEST_F(TransferTest, ImportNamesAnyItemByIdAndRefusesBadAsks) {
  // --id may be repeated, and it can name an item of from that from never customised.
  RunResult r = Qlmwc({"import", target, from, "--id", "QW-Custom", "--id", "QX-HQ", "--on-conflict", "duplicate"});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(Has(r.out, "  Wp QW-Custom\n")) << r.out;
  EXPECT_TRUE(Has(r.out, "  Sx QX-HQ as QX-HQ-2\n")) << "a default of FROM, taken here by the untouched default";

  const std::string before = ReadAll(target);
  struct {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"import", target, from, "--family", "functions"}, "cannot import the family"},
      {{"import", target, from, "--on-conflict", "merge"}, "--on-conflict takes"},
      {{"import", target, from, "--id", "QW-Nothing"}, "has no item QW-Nothing"},
      {{"import", target, from, "--family", "sensors"}, "holds no customised items"},
      {{"import", target, Path("missing.wew")}, "cannot load"},
      {{"import", target}, "needs PROJECT.wew and FROM.wew"},
  };
  for (const auto& c : cases) {
    RunResult bad = Qlmwc(c.args);
    EXPECT_EQ(bad.code, 1) << c.message;
    EXPECT_TRUE(Has(bad.err, c.message)) << c.message << ": " << bad.err;
    // No refused import may change target.
    EXPECT_EQ(ReadAll(target), before) << c.message;
  }
}

TEST_F(TransferTest, SectionsListsFramesAndTheFirstDamage) {
  RunResult good = Qlmwc({"sections", from});
  ASSERT_EQ(good.code, 0) << good.err;
  EXPECT_TRUE(Has(good.out, "[Info]         17      266")) << good.out;
  // In an intact file the five sections end exactly at the file's size.
  EXPECT_TRUE(Has(good.out, "No damage: 5 sections end with the file at offset " +
                                std::to_string(fs::file_size(from))));

  std::string bytes = ReadAll(from);
  const std::size_t desg = bytes.find("[Desg]");
  ASSERT_NE(desg, std::string::npos);
  // Changing the fourth byte of the tag makes [De#g], which is reported at the tag's offset.
  bytes[desg + 3] = '#';
  {
    std::ofstream out(Path("bad.wew"), std::ios::binary);
    out << bytes;
  }
  RunResult bad = Qlmwc({"sections", Path("bad.wew")});
  EXPECT_EQ(bad.code, 1);
  EXPECT_TRUE(Has(bad.out, "[Wepn]")) << bad.out;
  // The listing goes on past the damage.
  EXPECT_TRUE(Has(bad.out, "[Strx]")) << bad.out;
  EXPECT_TRUE(Has(bad.out, "First damaged offset: " + std::to_string(desg) + " ([De#g] damaged section tag). ")) << bad.out;

  // A payload that cannot be read is damage too, and the sections after
  // it are listed.
  bytes = ReadAll(from);
  const std::size_t wepn = bytes.rfind("[Wepn]");
  // The write skips a field of one or two bytes, chosen by the high bit of its first byte. A first
  // byte of 0x05 puts the write at wepn+13, and one of 0x85 puts it at wepn+14.
  bytes[wepn + 12 + ((static_cast<unsigned char>(bytes[wepn + 12]) & 0x80) ? 2 : 1)] = '\xC8';  // its ID length
  {
    std::ofstream out(Path("payload.wew"), std::ios::binary);
    out << bytes;
  }
  RunResult payload = Qlmwc({"sections", Path("payload.wew")});
  EXPECT_EQ(payload.code, 1);
  EXPECT_TRUE(Has(payload.out, "dropped")) << payload.out;
  // The damage is reported at the section's start, not at the byte that was changed.
  EXPECT_TRUE(Has(payload.out, "First damaged offset: " + std::to_string(wepn) + " ([Wepn] ")) << payload.out;
  EXPECT_TRUE(Has(payload.out, "[Strx]")) << payload.out;

  // user.dtb in the program folder is not a QLMW data file, so sections refuses it on stderr.
  RunResult text = Qlmwc({"sections", Path("../program/user.dtb")});
  EXPECT_EQ(text.code, 1);
  EXPECT_TRUE(Has(text.err, "Unable to comply; selected file is not a QLMW data file.")) << text.err;
}

// salvage keeps every intact item of a file damaged in the middle, lists
// what was lost, and the file it writes loads without damage.
TEST_F(TransferTest, SalvageKeepsEveryIntactItem) {
  std::string bytes = ReadAll(from);
  const std::size_t first = bytes.find("[Wepn]");
  ASSERT_NE(first, std::string::npos);
  bytes[first] = '#';  // the first weapon's tag: a plain load stops here
  {
    std::ofstream out(Path("bad.wew"), std::ios::binary);
    out << bytes;
  }
  RunResult r = Qlmwc({"salvage", Path("bad.wew"), Path("out.wew")});
  ASSERT_EQ(r.code, 0) << r.err;
  // Only the first weapon is lost, at its tag's offset. QW-Custom and QX-Wall make up the two
  // salvaged items.
  EXPECT_TRUE(Has(r.out, "Lost:\n  offset " + std::to_string(first))) << r.out;
  EXPECT_TRUE(Has(r.out, "Salvaged 2 items into ")) << r.out;
  EXPECT_TRUE(Has(r.out, "1 part was lost")) << r.out;

  RunResult list = Qlmwc({"list", Path("out.wew"), "weapons"});
  ASSERT_EQ(list.code, 0) << list.err;
  EXPECT_FALSE(Has(list.out, "QW-Gatling\t")) << list.out;
  EXPECT_TRUE(Has(list.out, "QW-Custom\t")) << list.out;
  RunResult structures = Qlmwc({"list", Path("out.wew"), "structures"});
  EXPECT_TRUE(Has(structures.out, "QX-Wall\t")) << structures.out;
  RunResult check = Qlmwc({"sections", Path("out.wew")});
  // The file salvage wrote passes sections with exit code 0.
  EXPECT_EQ(check.code, 0) << check.out;

  // The damaged file itself is never the target without --yes, nor OUT when it exists.
  RunResult again = Qlmwc({"salvage", Path("bad.wew"), Path("out.wew")});
  // The second run finds out.wew already there and refuses without --yes. bad.wew stays as it was
  // written.
  EXPECT_EQ(again.code, 1);
  EXPECT_TRUE(Has(again.err, "exists; give --yes to replace it")) << again.err;
  EXPECT_EQ(ReadAll(Path("bad.wew")), bytes);
}

}  // namespace
}  // namespace qlmw::tooltest
