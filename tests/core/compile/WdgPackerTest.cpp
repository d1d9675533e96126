/*
 * Runs the WDG packer as a command-line tool in a temporary folder. -o names the archive, -x gives
 * the mod's priority and name, -s adds a required archive, and each -w pattern picks WRF lists
 * whose directory and file lines name staged files. The packer can also list or extract an
 * archive. It writes a report with a closing result line beside its inputs and prints a summary on
 * its error stream. The tests fix deterministic output, refusal of escaping paths or control
 * characters before anything is written, and which mistakes are usage errors that write no report.
 */
#include <gtest/gtest.h>

#include "base/Platform.h"

#include <fstream>
#include <sstream>

#include "base/AtomicFile.h"
#include "base/TextFile.h"
#include "compile/FilePattern.h"
#include "compile/WdgArchive.h"
#include "compile/WdgPacker.h"
#include "TempFolder.h"

namespace qlmw {
namespace {

namespace fs = std::filesystem;

class WdgPackerTest : public testing::Test {
 protected:
  // The second list has an upper-case extension, a leading blank line and one entry with no staged
  // file, so pattern matching, line counting and the missing-file warning are all exercised.
  void SetUp() override {
    dir.Put("stats/Weapons.txt", "W\r\n");
    dir.Put("stats/Names.txt", "N");
    dir.Put("models/Gun.pie", "PIE");
    dir.Put("stats.wrf", "directory\t\"stats\"\r\nfile\tSWEAPONS\t\"Weapons.txt\"\r\nfile\tSNAMES\t\"Names.txt\"\r\n");
    dir.Put("b.WRF", "\r\ndirectory\t\"models\"\r\nfile\tIMD\t\"Gun.pie\"\r\nfile\tIMD\t\"Missing.pie\"\r\n");
  }

  // Clears both streams first so each assertion sees only this run's output; the temporary folder
  // is passed as the working directory.
  int Run(const WdgPacker& p, std::vector<std::string> args) {
    out.str("");
    err.str("");
    return p.Run(args, dir.Path(), out, err);
  }

  WdgArchive Archive(const std::string& name) {
    std::string bytes;
    WdgArchive a;
    EXPECT_TRUE(ReadFileBytes(dir.Path() / name, bytes));
    EXPECT_TRUE(a.Parse(bytes));
    return a;
  }

  std::vector<std::string> Report() {
    std::vector<std::string> lines;
    ReadTextFile(dir.Path() / std::string(kPackerReportName), lines);
    return lines;
  }

  test::TempFolder dir;
  std::ostringstream out, err;
  // The second argument lets the ShellWDG packer accept -reg, which MakeWDG rejects as a usage
  // error.
  WdgPacker make{"MakeWDG", false};
  WdgPacker shell{"ShellWDG", true};
};

TEST_F(WdgPackerTest, PacksEveryListedFileSortedAndWarnsAboutMissingOnes) {
  std::string output = (dir.Path() / "My.wdg").string();
  ASSERT_EQ(Run(make, {"-o", output, "-x", "20", "MyMod", "-s", "0", "QuarselCore", "-w", "*.wrf"}), kPackerOk)
      << err.str();
  WdgArchive a = Archive("My.wdg");
  EXPECT_EQ(a.InternalName, "MyMod");
  EXPECT_EQ(a.Priority, 20);
  ASSERT_EQ(a.Requires.size(), 1u);
  EXPECT_EQ(a.Requires[0].Name, "QuarselCore");
  std::vector<std::string> paths;
  for (const auto& e : a.Entries) paths.push_back(e.Path);
  // Entries from both lists come out sorted by path, whatever the list or line order.
  EXPECT_EQ(paths, (std::vector<std::string>{"models/Gun.pie", "stats/Names.txt", "stats/Weapons.txt"}));
  EXPECT_EQ(a.Entries[0].Type, "IMD");
  EXPECT_EQ(a.Entries[2].Data, "W\r\n");
  std::vector<std::string> report = Report();
  ASSERT_EQ(report.size(), 2u);
  // The blank first line is counted, so the missing file is reported on the fourth line of b.WRF.
  EXPECT_NE(report[0].find("warning: b.WRF line 4: listed file not found, skipped: models/Missing.pie"),
            std::string::npos);
  EXPECT_EQ(report[1], kPackerResultOk);
  EXPECT_EQ(err.str(), "MakeWDG: 1 listed files not found, skipped (see MakeWDG.log)\n");
  // Only the archive, the report and the inputs are left: no temporary file.
  int count = 0;
  // directory_iterator does not descend, so the four regular files are the two lists, the archive
  // and the report; the staged files sit in subfolders.
  for (auto& e : fs::directory_iterator(dir.Path())) count += e.is_regular_file();
  EXPECT_EQ(count, 4);
}

TEST_F(WdgPackerTest, SameInputsGiveIdenticalArchives) {
  ASSERT_EQ(Run(make, {"-o", "one.wdg", "-x", "1", "M", "-w", "*.wrf"}), kPackerOk);
  // Naming the lists one by one, in another order and as b.wrf for the file b.WRF, must still give
  // the same bytes.
  ASSERT_EQ(Run(make, {"-o", "two.wdg", "-x", "1", "M", "-w", "b.wrf", "-w", "stats.wrf"}), kPackerOk);
  std::string one, two;
  ReadFileBytes(dir.Path() / "one.wdg", one);
  ReadFileBytes(dir.Path() / "two.wdg", two);
  EXPECT_EQ(one, two);
}

struct RefusedCase {
  std::string wrf;
  std::vector<std::string> args;
  int code;
  std::string message;
};

class PackerRefusalTest : public WdgPackerTest, public testing::WithParamInterface<RefusedCase> {};

TEST_P(PackerRefusalTest, WritesNoArchiveAndReportsFailure) {
  // An empty wrf means the case tests only the command line.
  if (!GetParam().wrf.empty()) dir.Put("evil.wrf", GetParam().wrf);
  std::vector<std::string> args = GetParam().args;
  EXPECT_EQ(Run(make, args), GetParam().code);
  EXPECT_FALSE(fs::exists(dir.Path() / "out.wdg"));
  if (GetParam().code == kPackerUsage) {
    // A mistyped command line leaves no report in the current folder.
    EXPECT_FALSE(fs::exists(dir.Path() / std::string(kPackerReportName)));
  } else {
    std::vector<std::string> report = Report();
    ASSERT_FALSE(report.empty());
    EXPECT_EQ(report.back(), kPackerResultFailed);
  }
  EXPECT_NE(err.str().find(GetParam().message), std::string::npos) << err.str();
}

// Arguments of a valid pack; in the cases that use them, the failure comes from the extra list
// written beside the others.
const std::vector<std::string> kPack = {"-o", "out.wdg", "-x", "5", "Mod", "-w", "*.wrf"};

// Lists naming a parent folder, an absolute file, a backslash route out of the folder, or a line
// with an open quote fail the pack. A bad flag, a mod name with a space, a non-numeric priority or
// a missing -w are usage errors. A pattern matching nothing or climbing out of the folder fails
// with a report.
INSTANTIATE_TEST_SUITE_P(
    Cases, PackerRefusalTest,
    testing::Values(
        RefusedCase{"directory\t\"..\"\r\nfile\tX\t\"secret.txt\"\r\n", kPack, kPackerFailed, "refused path"},
        RefusedCase{"directory\t\"\"\r\nfile\tX\t\"/etc/passwd\"\r\n", kPack, kPackerFailed, "refused path"},
        RefusedCase{"directory\t\"stats\\..\\..\"\r\nfile\tX\t\"a\"\r\n", kPack, kPackerFailed, "refused path"},
        RefusedCase{"file\tX\t\"unterminated\r\n", kPack, kPackerFailed, "malformed file line"},
        RefusedCase{"", {"-reg", "-o", "out.wdg", "-x", "5", "Mod", "-w", "*.wrf"}, kPackerUsage, "-reg"},
        RefusedCase{"", {"-o", "out.wdg", "-x", "5", "My Mod", "-w", "*.wrf"}, kPackerUsage, "mod name"},
        RefusedCase{"", {"-o", "out.wdg", "-x", "five", "Mod", "-w", "*.wrf"}, kPackerUsage, "priority"},
        RefusedCase{"", {"-o", "out.wdg", "-x", "5", "Mod"}, kPackerUsage, "-w"},
        RefusedCase{"", {"-o", "out.wdg", "-x", "5", "Mod", "-w", "*.none"}, kPackerFailed, "no WRF list"},
        RefusedCase{"", {"-o", "out.wdg", "-x", "5", "Mod", "-w", "../*.wrf"}, kPackerFailed, "WRF pattern"}));

TEST_F(WdgPackerTest, ShellWdgAcceptsRegisterAndPacksTheSame) {
  ASSERT_EQ(Run(shell, {"-reg", "-o", "s.wdg", "-x", "1", "M", "-w", "*.wrf"}), kPackerOk) << err.str();
  ASSERT_EQ(Run(make, {"-o", "m.wdg", "-x", "1", "M", "-w", "*.wrf"}), kPackerOk);
  std::string s, m;
  ReadFileBytes(dir.Path() / "s.wdg", s);
  ReadFileBytes(dir.Path() / "m.wdg", m);
  // -reg changes nothing in the archive: both packers give identical bytes.
  EXPECT_EQ(s, m);
}

TEST_F(WdgPackerTest, ListAndExtractShowWhatWasPacked) {
  ASSERT_EQ(Run(make, {"-o", "My.wdg", "-x", "1", "M", "-w", "*.wrf"}), kPackerOk);
  ASSERT_EQ(Run(make, {"--list", "My.wdg"}), kPackerOk);
  // --list prints each packed path on its own line, in the archive's sorted order.
  EXPECT_EQ(out.str(), "models/Gun.pie\nstats/Names.txt\nstats/Weapons.txt\n");
  ASSERT_EQ(Run(make, {"--extract", "My.wdg", "unpacked"}), kPackerOk) << err.str();
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(dir.Path() / "unpacked" / "stats" / "Weapons.txt", bytes));
  EXPECT_EQ(bytes, "W\r\n");
  // A WRF list is not an archive, so listing it fails.
  EXPECT_EQ(Run(make, {"--list", "stats.wrf"}), kPackerFailed);
}

TEST_F(WdgPackerTest, ExtractRefusesPathsLeavingTheTargetFolder) {
  WdgArchive evil;
  evil.InternalName = "Evil";
  // Serialize accepts any path, which lets the test build an archive whose entry points above the
  // target folder.
  evil.Entries = {{"../escaped.txt", "X", "boom"}};
  const Result<std::string> bytes = evil.Serialize();
  ASSERT_TRUE(bytes) << bytes.Error();
  ASSERT_TRUE(WriteFileAtomic(dir.Path() / "evil.wdg", bytes.Value()));
  EXPECT_EQ(Run(make, {"--extract", "evil.wdg", "unpacked"}), kPackerFailed);
  EXPECT_FALSE(fs::exists(dir.Path() / "escaped.txt"));
}

TEST_F(WdgPackerTest, ListAndExtractRefuseControlCharactersInPackedNames) {
  const std::string names[][2] = {{"a\x1b]0;owned\x07.txt", "TEXT"}, {"line\nbreak.txt", "TEXT"}, {"ok.txt", "T\x7f"}};
  for (const auto& [path, type] : names) {
    WdgArchive odd;
    odd.InternalName = "Odd";
    odd.Entries = {{path, type, "data"}};
    const Result<std::string> bytes = odd.Serialize();
    ASSERT_TRUE(bytes) << bytes.Error();
    ASSERT_TRUE(WriteFileAtomic(dir.Path() / "odd.wdg", bytes.Value()));
    EXPECT_EQ(Run(make, {"--list", "odd.wdg"}), kPackerFailed) << path;
    EXPECT_EQ(out.str(), "") << path;
    EXPECT_EQ(Run(make, {"--extract", "odd.wdg", "unpacked"}), kPackerFailed) << path;
    // For a bad name or type, listing prints nothing and extraction does not even create the
    // target folder.
    EXPECT_FALSE(fs::exists(dir.Path() / "unpacked")) << path;
  }
}

// The game reads names in any case; so does the packer when the exact name
// is not there.
TEST_F(WdgPackerTest, ListedNamesMatchStagedFilesInAnyCase) {
  dir.Put("stats.wrf", "directory\t\"Stats\"\r\nfile\tSWEAPONS\t\"WEAPONS.TXT\"\r\nfile\tSNAMES\t\"names.txt\"\r\n"
                       "directory\t\"STATS\"\r\nfile\tSWEAPONS\t\"Weapons.txt\"\r\n");
  dir.Put("b.WRF", "directory\t\"Models\"\r\nfile\tIMD\t\"gun.PIE\"\r\n");
  ASSERT_EQ(Run(make, {"-o", "My.wdg", "-x", "1", "M", "-w", "*.wrf"}), kPackerOk) << err.str();
  WdgArchive a = Archive("My.wdg");
  std::vector<std::string> paths;
  for (const auto& e : a.Entries) paths.push_back(e.Path);
  // The archive keeps the spelling of the staged file, not of the list, and the three spellings of
  // the stats folder collapse into one entry per file.
  EXPECT_EQ(paths, (std::vector<std::string>{"models/Gun.pie", "stats/Names.txt", "stats/Weapons.txt"}));
}

TEST_F(WdgPackerTest, TwoFilesDifferingOnlyInCaseArePackedOnce) {
  if (kCaseInsensitiveFiles) GTEST_SKIP() << "this file system cannot hold two names differing only in case";
  dir.Put("stats/weapons.txt", "lower");
  dir.Put("stats.wrf", "directory\t\"stats\"\r\nfile\tA\t\"Weapons.txt\"\r\nfile\tA\t\"weapons.txt\"\r\n");
  ASSERT_EQ(Run(make, {"-o", "My.wdg", "-x", "1", "M", "-w", "stats.wrf"}), kPackerOk) << err.str();
  WdgArchive a = Archive("My.wdg");
  // Both listed names exist on disk, yet only stats/Weapons.txt is packed, and the error stream
  // warns about names differing only in letter case.
  ASSERT_EQ(a.Entries.size(), 1u);
  EXPECT_EQ(a.Entries[0].Path, "stats/Weapons.txt");
  EXPECT_NE(err.str().find("only in letter case"), std::string::npos) << err.str();
}

// Files larger than one piece of reading, compressible or not, pack and
// read back exactly.
TEST_F(WdgPackerTest, LargeFilesPackInPiecesAndReadBackExactly) {
  std::string text, noise;
  for (int i = 0; i < 40000; ++i) text += "Weapon" + std::to_string(i) + ",Level One,100,200\r\n";
  std::uint32_t x = 12345;
  for (int i = 0; i < 700000; ++i) {
    // A linear congruential sequence whose high byte gives noise that hardly compresses, unlike
    // the repetitive text.
    x = x * 1103515245u + 12345u;
    noise.push_back(static_cast<char>(x >> 24));
  }
  dir.Put("stats/Weapons.txt", text);
  dir.Put("models/Gun.pie", noise);
  ASSERT_EQ(Run(make, {"-o", "My.wdg", "-x", "1", "M", "-w", "*.wrf"}), kPackerOk) << err.str();
  WdgArchive a = Archive("My.wdg");
  ASSERT_EQ(a.Entries.size(), 3u);
  EXPECT_EQ(a.Entries[0].Data, noise);
  EXPECT_EQ(a.Entries[2].Data, text);
  // The entry heads can be walked without reading the data.
  std::string bytes;
  ASSERT_TRUE(ReadFileBytes(dir.Path() / "My.wdg", bytes));
  // The reader callback gets an offset and a length and returns what the file holds there, which
  // is shorter near the end and empty past it.
  auto read = [&](std::uint64_t at, std::size_t n, std::string& out) {
    out = at >= bytes.size() ? std::string() : bytes.substr(static_cast<std::size_t>(at), n);
    return true;
  };
  const Result<std::vector<std::string>> paths = WdgArchive::ReadEntryPaths(read);
  ASSERT_TRUE(paths) << paths.Error();
  EXPECT_EQ(paths.Value(), (std::vector<std::string>{"models/Gun.pie", "stats/Names.txt", "stats/Weapons.txt"}));
}

// --extract checks the whole archive first: a bad entry anywhere means no
// file at all is written.
struct UnsoundArchiveCase {
  const char* name;
  std::vector<WdgEntry> entries;
  std::string trailing;
  const char* message;
};

class ExtractChecksFirstTest : public WdgPackerTest, public testing::WithParamInterface<UnsoundArchiveCase> {};

TEST_P(ExtractChecksFirstTest, WritesNothing) {
  WdgArchive a;
  a.InternalName = "Odd";
  a.Entries = GetParam().entries;
  const Result<std::string> packed = a.Serialize();
  ASSERT_TRUE(packed) << packed.Error();
  // Trailing bytes are added to the serialised archive to build the third case.
  const std::string bytes = packed.Value() + GetParam().trailing;
  ASSERT_TRUE(WriteFileAtomic(dir.Path() / "odd.wdg", bytes));
  EXPECT_EQ(Run(make, {"--extract", "odd.wdg", "unpacked"}), kPackerFailed);
  EXPECT_FALSE(fs::exists(dir.Path() / "unpacked"));
  EXPECT_NE(err.str().find(GetParam().message), std::string::npos) << err.str();
  // Listing passes only for escape_last: a path leaving the folder matters to extraction alone,
  // while a case-only duplicate or trailing bytes fail both commands.
  EXPECT_EQ(Run(make, {"--list", "odd.wdg"}), GetParam().trailing.empty() && std::string(GetParam().name) == "escape_last"
                                                  ? kPackerOk
                                                  : kPackerFailed);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExtractChecksFirstTest,
    testing::Values(
        UnsoundArchiveCase{"escape_last", {{"a.txt", "T", "fine"}, {"zz/../../esc.txt", "T", "x"}}, "", "refused"},
        UnsoundArchiveCase{"same_name_other_case", {{"A.txt", "T", "one"}, {"a.txt", "T", "two"}}, "", "more than once"},
        UnsoundArchiveCase{"bytes_after_the_end", {{"a.txt", "T", "fine"}}, "junk", "bytes after its last entry"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WdgPackerTest, AUsageErrorOfListOrExtractWritesNoReport) {
  // Missing operands of --extract, --list or -o are usage errors and, like the others, leave no
  // report.
  EXPECT_EQ(Run(make, {"--extract", "x.wdg"}), kPackerUsage);
  EXPECT_EQ(Run(make, {"--list"}), kPackerUsage);
  EXPECT_EQ(Run(make, {"-o"}), kPackerUsage);
  EXPECT_FALSE(fs::exists(dir.Path() / std::string(kPackerReportName)));
}

struct PatternCase {
  const char* name;
  const char* pattern;
  bool match;
};

TEST(FilePatternTest, MatchesLikeWindowsPatterns) {
  const PatternCase cases[] = {
      {"stats.wrf", "*.wrf", true},     {"STATS.WRF", "*.wrf", true},  {"stats.wrf.bak", "*.wrf", false},
      {"a.pie", "?.pie", true},         {"ab.pie", "?.pie", false},     {"Gun.PIE", "g*.pie", true},
      {"", "*", true},                  {"x", "", false},               {"abcabd", "*ab?", true},
      {"aaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*c", false},
  };
  // Matching ignores case and must cover the whole name, so stats.wrf.bak fails *.wrf. An asterisk
  // takes any run including none and ? takes exactly one character. An empty pattern does not
  // match x, and the long run of a against a pattern ending in c must come out false.
  for (const auto& c : cases) EXPECT_EQ(MatchesFilePattern(c.name, c.pattern), c.match) << c.name << " " << c.pattern;
}

}  // namespace
}  // namespace qlmw

namespace qlmw {
namespace {

// A packer killed while writing leaves its temporary archive; the next pack
// of the same archive removes it, and the archive in place never was partial.
TEST_F(WdgPackerTest, AKilledPackersTemporaryArchiveGoesWithTheNextPack) {
  const fs::path output = dir.Path() / "My.wdg";
  // Leftover temporaries are named from a dot, the archive name, .tmp and a suffix; only the one
  // for My.wdg belongs to this pack.
  dir.Put(".My.wdg.tmp000000", "WDG5 half an archive");
  dir.Put(".Other.wdg.tmpK1lled", "another archive's");
  ASSERT_EQ(Run(make, {"-o", output.string(), "-x", "20", "MyMod", "-s", "0", "QuarselCore", "-w", "*.wrf"}), kPackerOk)
      << err.str();
  EXPECT_EQ(Archive("My.wdg").InternalName, "MyMod");
  EXPECT_FALSE(fs::exists(dir.Path() / ".My.wdg.tmp000000"));
  // A temporary of another archive is left alone.
  EXPECT_TRUE(fs::exists(dir.Path() / ".Other.wdg.tmpK1lled"));
}

}  // namespace
}  // namespace qlmw
