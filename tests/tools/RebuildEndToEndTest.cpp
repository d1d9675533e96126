// The sample standard compiled unchanged and rebuilt gives nothing new:
// rebuilt into a fresh project it brings no item in, rebuilt into database
// files they compare equal to the sample. What the stats files cannot carry
// keeps the standard's value (UncarriedFields, docs/stats-files.md); what
// is left is the short list of that document: families without a reader
// (commanders' Brain.txt, the warheads chart) and tables the compile writes
// only when changed (the terrain table).

#include <gtest/gtest.h>

#include <set>

#include "CliPrompter.h"
#include "ProjectSession.h"
#include "ToolFixture.h"
#include "base/CaptureLogSink.h"
#include "compile/UncarriedFields.h"
#include "databases/DatabaseCompare.h"
#include "databases/DatabaseFile.h"
#include "databases/StandardLoader.h"
#include "model/ItemOps.h"

namespace qlmw::tooltest {
namespace {

// "Wp QW-Mortar": an item of a family.
std::string Key(int family, const std::string& id) { return std::string(GetFamilyInfo(family)->keyCode) + " " + id; }

// The fields in which two records differ, for failure messages.
std::string Diff(const ItemRecord& a, const ItemRecord& b) {
  std::ostringstream o;
  if (a.Name != b.Name) o << " Name " << a.Name << "|" << b.Name;
  if (a.Flags != b.Flags) o << " Flags " << std::hex << a.Flags << "|" << b.Flags << std::dec;
  if (a.AutoEnable != b.AutoEnable) o << " AutoEnable";
  if (a.Excluded != b.Excluded) o << " Excluded";
  for (std::size_t i = 1; i < std::max(a.Parms.size(), b.Parms.size()); ++i) {
    if (a.Parm(int(i)) != b.Parm(int(i))) o << " P" << i << " " << a.Parm(int(i)) << "|" << b.Parm(int(i));
  }
  for (std::size_t i = 1; i < std::max(a.Stris.size(), b.Stris.size()); ++i) {
    if (a.Stri(int(i)) != b.Stri(int(i))) o << " S" << i << " " << a.Stri(int(i)) << "|" << b.Stri(int(i));
  }
  if (a.Refs != b.Refs) o << " Refs";
  return o.str();
}

class RebuildEndToEndTest : public ProgramFolderTest {
 protected:
  CaptureLogSink quiet_;
};

TEST_F(RebuildEndToEndTest, TheSampleCompiledUnchangedComesBackUnchanged) {
  const std::string project = Path("every.wew");
  ASSERT_EQ(Qlmwc({"new", project}).code, 0);
  const Standard* standard = nullptr;
  Project p;
  ASSERT_TRUE(LoadWithQlmwc(project, p, &standard));
  for (int f = 1; f <= kFamilyCount; ++f) {
    const FamilyTable& t = standard->Data.Table(f);
    for (int slot = 1; slot <= t.SlotCount(); ++slot) {
      const std::string& id = t.Items[static_cast<std::size_t>(slot)].ID;
      if (!id.empty()) AddToProject(p, standard->Data, f, standard->Data, id, AddMode::Keep);
    }
  }
  ASSERT_TRUE(SaveWithQlmwc(p, project));
  // What the project file itself changes (texts longer than it holds, the
  // factory values of a commander the game prices) is what is compiled, and
  // all a rebuild may bring back.
  Project compiled;
  ASSERT_TRUE(LoadWithQlmwc(project, compiled));
  std::set<std::string> changedBySave;
  for (int f = 1; f <= kFamilyCount; ++f) {
    const FamilyTable& t = compiled.Data.Table(f);
    for (int pos = 1; pos <= t.ListCount(); ++pos) {
      const ItemRecord& r = t.Items[static_cast<std::size_t>(t.IndexList[static_cast<std::size_t>(pos)])];
      const int at = FindSlot(f, standard->Data, r.ID);
      ASSERT_GT(at, 0) << r.ID;
      if (!UncarriedFields::Same(standard->Data.Table(f).Items[static_cast<std::size_t>(at)], r)) {
        changedBySave.insert(Key(f, r.ID));
      }
    }
  }

  RunResult made = Spawn(QLMWC_EXE, {"compile", project, "--program-folder", folder.string()});
  ASSERT_EQ(made.code, 0) << made.out << made.err;
  const fs::path unpacked = work / "unpacked";
  ASSERT_EQ(Spawn(MAKEWDG_EXE, {"--extract", (folder / "WeaponMod.wdg").string(), unpacked.string()}).code, 0);
  const fs::path stats = unpacked / "stats";

  // Into a fresh project: nothing but some of what the project file changed.
  const std::string fresh = Path("fresh.wew");
  ASSERT_EQ(Qlmwc({"new", fresh}).code, 0);
  RunResult into = Qlmwc({"rebuild", stats.string(), "--into-project", fresh});
  ASSERT_EQ(into.code, 0) << into.err;
  Project back;
  ASSERT_TRUE(LoadWithQlmwc(fresh, back));
  int brought = 0;
  for (int f = 1; f <= kFamilyCount; ++f) {
    const FamilyTable& t = back.Data.Table(f);
    for (int pos = 1; pos <= t.ListCount(); ++pos, ++brought) {
      const ItemRecord& r = t.Items[static_cast<std::size_t>(t.IndexList[static_cast<std::size_t>(pos)])];
      if (changedBySave.count(Key(f, r.ID))) continue;
      const int at = FindSlot(f, standard->Data, r.ID);
      ADD_FAILURE() << Key(f, r.ID) << " brought in:"
                    << (at > 0 ? Diff(r, standard->Data.Table(f).Items[static_cast<std::size_t>(at)]) : " new");
    }
  }
  EXPECT_NE(into.out.find(std::to_string(brought) + " items brought"), std::string::npos) << into.out;

  // Into database files: each compares equal to the sample, family by
  // family, in both directions, but for what the project file changed.
  const fs::path out = work / "db";
  RunResult rebuilt = Qlmwc({"rebuild", stats.string(), "--out", out.string()});
  ASSERT_EQ(rebuilt.code, 0) << rebuilt.err;
  int files = 0;
  // The rebuilt files on top of the sample, chassis first: propulsions keep
  // model entries for known chassis only.
  Standard one;
  ASSERT_EQ(LoadStandard(folder, "Sample.sdb", false, one), kLoadOk);
  ASSERT_EQ(Load_DTB(out, "Bodies - Sample.dtb", one), kLoadOk);
  for (const auto& e : fs::directory_iterator(out)) {
    ++files;
    std::string error;
    ASSERT_EQ(Load_DTB(out, e.path().filename().string(), one), kLoadOk) << e.path();
    CompareResult lacking;
    ASSERT_TRUE(CompareFiles(e.path(), folder / "Sample.sdb", &standard->Data, lacking, error)) << error;
    for (const CompareSection& s : lacking.Sections) {
      for (const std::string& record : s.Records) {
        const std::string id = record.substr(1, record.find('"', 1) - 1);
        const int family = s.Name == "Msgs" ? static_cast<int>(Family::Messages) : 0;
        EXPECT_TRUE(family != 0 && changedBySave.count(Key(family, id)))
            << e.path().filename() << " [" << s.Name << "] " << record;
      }
    }
  }
  EXPECT_EQ(files, 10);  // every family with a reader but commanders and the terrain table
  // Every standard item is there as it was, in every family.
  for (int f = 1; f <= kFamilyCount; ++f) {
    const FamilyTable& mine = one.Data.Table(f);
    const FamilyTable& theirs = standard->Data.Table(f);
    EXPECT_EQ(mine.SlotCount(), theirs.SlotCount()) << GetFamilyInfo(f)->listTitle;
    for (int slot = 1; slot <= theirs.SlotCount(); ++slot) {
      const ItemRecord& r = theirs.Items[static_cast<std::size_t>(slot)];
      const int at = FindSlot(f, one.Data, r.ID);
      EXPECT_GT(at, 0) << "the rebuilt files lack " << r.ID;
      if (at <= 0 || changedBySave.count(Key(f, r.ID))) continue;
      const ItemRecord& got = mine.Items[static_cast<std::size_t>(at)];
      EXPECT_TRUE(UncarriedFields::Same(r, got)) << r.ID << ":" << Diff(got, r);
    }
  }
}

struct RebuildErrorCase {
  const char* label;
  std::vector<std::pair<std::string, std::string>> files;  // stats folder contents
  std::vector<std::string> args;
  int code;
  const char* err;  // part of the error output
};
void PrintTo(const RebuildErrorCase& c, std::ostream* os) { *os << c.label; }

class RebuildCommandTest : public RebuildEndToEndTest, public testing::WithParamInterface<RebuildErrorCase> {};

TEST_P(RebuildCommandTest, ReportsWhatItCannotRead) {
  const fs::path stats = work / "stats";
  fs::create_directories(stats);
  for (const auto& [name, text] : GetParam().files) std::ofstream(stats / name, std::ios::binary) << text;
  std::vector<std::string> args{"rebuild", stats.string(), "--out", (work / "db").string()};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  RunResult r = Qlmwc(args);
  EXPECT_EQ(r.code, GetParam().code) << r.out << r.err;
  const std::size_t at = r.err.find(GetParam().err);
  EXPECT_NE(at, std::string::npos) << r.err;
  // Named once: the location is not repeated.
  if (at != std::string::npos) {
    EXPECT_EQ(r.err.find(GetParam().err, at + 1), std::string::npos) << r.err;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RebuildCommandTest,
    testing::Values(
        RebuildErrorCase{"ShortLineNamesFileLineAndColumn",
                         {{"weapons.TXT", "QW-X,1,2\r\n"}, {"WeaponSounds.txt", ""}},
                         {"--family", "weapons"},
                         1,
                         "Weapons.txt line 1, column 4 (build points): "},
        RebuildErrorCase{"BadNumberNamesItsColumnOnce",
                         {{"Weapons.txt", "QW-X,Level One,ten,2\r\n"}, {"WeaponSounds.txt", ""}},
                         {"--family", "weapons"},
                         1,
                         "Weapons: Weapons.txt line 1, column 3 (cost): "},
        RebuildErrorCase{"TerrainLineNamesItsColumn",
                         {{"PropulsionType.txt", "Wheeled,GROUND,100\r\n"}, {"TerrainTable.txt", "1,0,fast\r\n"}},
                         {"--family", "terrain"},
                         1,
                         "TerrainTable.txt line 1, column 3 (speed): "},
        RebuildErrorCase{"MissingRequiredFileOfAChosenFamily", {}, {"--family", "weapons"}, 1, "Weapons.txt"},
        RebuildErrorCase{"EveryFamilySkipsThoseNotThere", {}, {}, 0, "skipped Weapons"},
        RebuildErrorCase{"UnknownFamily", {}, {"--family", "warheads"}, 1, "warheads"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(RebuildEndToEndTest, IntoProjectBringsInWhatDiffersFromTheStandard) {
  const std::string project = Path("target.wew");
  ASSERT_EQ(Qlmwc({"new", project}).code, 0);
  // The sample's features, one of them changed, as a game's Features.txt.
  Standard sample;
  ASSERT_EQ(LoadStandard(folder, "Sample.sdb", false, sample), kLoadOk);
  std::string text;
  for (const auto& id : {"QM-Crate", "QM-Boulder"}) {
    RunResult got = Qlmwc({"get", project, "features", id});
    ASSERT_EQ(got.code, 0) << got.err;
    text += got.out.substr(0, got.out.size() - 1) + "\r\n";
  }
  const std::string crateLine = text.substr(0, text.find("\r\n"));
  const std::size_t comma = crateLine.find(',', crateLine.find(',') + 1);  // after the second column
  text.replace(comma + 1, crateLine.find(',', comma + 1) - comma - 1, "9");
  fs::create_directories(work / "stats");
  std::ofstream(work / "stats" / "Features.txt", std::ios::binary) << text;
  std::ofstream(work / "stats" / "Names.txt", std::ios::binary)
      << "// names\r\nQM-Crate\t\"Salvage Crate\"\r\nQM-Boulder\t\"Basalt Boulder\"\r\n";

  RunResult r = Qlmwc({"rebuild", (work / "stats").string(), "--family", "features", "--into-project", project});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.out.find("1 items brought into"), std::string::npos) << r.out;
  RunResult info = Qlmwc({"info", project});
  EXPECT_NE(info.out.find("QM-Crate"), std::string::npos) << info.out;
  EXPECT_EQ(info.out.find("QM-Boulder"), std::string::npos) << info.out;
}

}  // namespace
}  // namespace qlmw::tooltest
