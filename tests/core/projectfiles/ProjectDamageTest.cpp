// Damaged project files: each kind of damage costs what it touches and no
// more; the load keeps what was read and tells what was not; sections it
// cannot read but that are whole are saved back; a salvage load keeps every
// intact section; a save over a file that holds unread data asks first.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "PfTestData.h"
#include "base/CaptureLogSink.h"
#include "base/TempDir.h"
#include "projectfiles/ProjectReader.h"
#include "projectfiles/ProjectSaver.h"
#include "projectfiles/ProjectWriter.h"
#include "projectfiles/SectionScan.h"

namespace qlmw {
namespace {

using namespace pftest;
namespace fs = std::filesystem;

// Two weapons, a sensor, a chassis and a function: sections [Info], [Wepn],
// [Wepn], [Snsr], [Desg], [Body], [Func] (numbers 1 to 7).
std::string GoodBytes() {
  const DataSet standard = SmallStandard();
  Project p = EmptyProject(standard);
  List(p, Rec(1, "W1", 1));
  List(p, Rec(1, "W2", 2));
  List(p, Rec(2, "S1", 1));
  List(p, Rec(8, "B1", 1));
  List(p, Rec(10, "F1", 1));
  WewWriter w;
  std::array<std::int16_t, 18> versions{};
  EXPECT_TRUE(WriteProjectImage(p, w, versions, "2.64.270"));
  return w.Data();
}

const std::vector<std::string> kAll = {"1:W1", "1:W2", "2:S1", "8:B1", "10:F1"};

// Offset of the n-th section (0 is "[Info]") of the good file.
std::size_t SectionAt(const std::string& bytes, std::size_t n) {
  return ScanSections(bytes, "p.wew").sections.at(n).offset;
}

std::vector<std::string> ListedIds(const Project& p) {
  std::vector<std::string> out;
  for (int f = 1; f <= kFamilyCount; ++f) {
    const FamilyTable& t = p.Data.Table(f);
    for (int pos = 1; pos <= t.ListCount(); ++pos) {
      out.push_back(std::to_string(f) + ":" + t.Items[static_cast<std::size_t>(t.IndexList[static_cast<std::size_t>(pos)])].ID);
    }
  }
  return out;
}

std::vector<std::string> Without(std::vector<std::string> ids, const std::vector<std::string>& lost) {
  for (const std::string& l : lost) ids.erase(std::remove(ids.begin(), ids.end(), l), ids.end());
  return ids;
}

struct DamageCase {
  const char* name;
  std::function<std::string(std::string)> damage;
  std::vector<std::string> kept;          // listed after a normal load
  std::vector<std::string> told;          // each in one message shown
  std::vector<std::string> unread;        // each in one line of UnreadParts; empty: none
  std::vector<std::string> salvageKept;   // listed after a salvage load
  std::size_t keptSections = 0;           // sections kept unread for saving back
};

std::string SetByte(std::string b, std::size_t at, char v) {
  b.at(at) = v;
  return b;
}

const DamageCase kCases[] = {
    {"junk_after_the_last_section", [](std::string b) { return b + "!!junk bytes after the end!!"; }, kAll,
     {"due to corrupted data", "the rest of the file (28 bytes, no section tag) was not read"},
     {"28 bytes from offset"}, kAll},
    {"stray_bytes_after_the_last_section", [](std::string b) { return b + "xyz"; }, kAll, {}, {}, kAll},
    {"damaged_tag",
     [](std::string b) { return SetByte(b, SectionAt(b, 3), 'x'); },  // "[Snsr]" -> "xSnsr]"
     {"1:W1", "1:W2"},
     {"Source file block:  [Wepn]  (4)", "It holds 3 intact sections, which a salvage load"},
     {"holding 3 intact sections"}, Without(kAll, {"2:S1"})},
    {"negative_section_length",
     [](std::string b) { return SetByte(b, SectionAt(b, 3) + 11, '\x80'); },
     {"1:W1", "1:W2"}, {"negative section length) was not read"}, {"negative section length"}, Without(kAll, {"2:S1"})},
    {"damaged_string_length",
     // The second weapon's ID claims 200 bytes: its fields run into the
     // next sections and fail; reading goes on at the section's own end.
     [](std::string b) {
       const std::size_t payload = SectionAt(b, 2) + 12;
       const std::size_t idAt = payload + ((static_cast<unsigned char>(b[payload]) & 0x80) ? 2 : 1);
       return SetByte(b, idAt, '\xC8');
     },
     Without(kAll, {"1:W2"}), {"Unable to load this WEW's Weapon data"}, {"section [Wepn] (3) at offset"},
     Without(kAll, {"1:W2"})},
    {"cut_at_a_section_boundary", [](std::string b) { return b.substr(0, SectionAt(b, 5)); },
     {"1:W1", "1:W2", "2:S1"}, {"announces 5 items but holds only 3"}, {}, {"1:W1", "1:W2", "2:S1"}},
    {"cut_inside_the_last_section", [](std::string b) { return b.substr(0, SectionAt(b, 6) + 15); },
     Without(kAll, {"10:F1"}), {"is cut short: its section [Func] (7) at offset"}, {"[Func] (7)"},
     Without(kAll, {"10:F1"})},
    {"newer_section_version",
     [](std::string b) { return SetByte(b, SectionAt(b, 6) + 6, static_cast<char>(263 & 0xFF)); },
     Without(kAll, {"10:F1"}), {"Cannot load function/upgrades data from this WEW; it was saved in a newer version"}, {},
     Without(kAll, {"10:F1"}), 1},
    {"damaged_tag_in_brackets", [](std::string b) { return SetByte(b, SectionAt(b, 6) + 2, '#'); },  // "[F#nc]"
     Without(kAll, {"10:F1"}), {"Unrecognized section tag: \"F#nc\""}, {"[F#nc] (7) at offset", "damaged section tag"},
     Without(kAll, {"10:F1"})},
    {"unknown_tag_skipped", [](std::string b) { return SetByte(b, SectionAt(b, 6) + 2, 'x'); },  // "[Fxnc]"
     Without(kAll, {"10:F1"}), {"Unrecognized section tag: \"Fxnc\""}, {}, Without(kAll, {"10:F1"}), 1},
};

class DamagedProject : public ::testing::TestWithParam<DamageCase> {
 protected:
  DataSet standard = SmallStandard();
  std::string bytes = GetParam().damage(GoodBytes());

  int Read(Project& target, ScriptedPrompter& prompter, bool salvage, ReadOutcome* outcome = nullptr) {
    StandardAccess access = AccessTo(standard);
    ReadOptions options;
    options.salvage = salvage;
    return ReadProjectBytes(bytes, "p.wew", target, access, prompter, options, outcome);
  }
};

TEST_P(DamagedProject, KeepsWhatWasReadAndTellsWhatWasNot) {
  const DamageCase& c = GetParam();
  ScriptedPrompter prompter;
  CaptureLogSink log;
  Project p;
  ASSERT_GE(Read(p, prompter, false), 0) << "the load completes with what was read";
  EXPECT_EQ(ListedIds(p), c.kept);
  for (const std::string& t : c.told) EXPECT_EQ(prompter.Count(t), 1) << t << "\nasked: " << prompter.LastText();
  if (c.told.empty()) {
    EXPECT_EQ(prompter.Count(), 0) << prompter.LastText();
  }
  ASSERT_EQ(p.UnreadParts.size(), c.unread.empty() ? 0u : 1u) << (p.UnreadParts.empty() ? "" : p.UnreadParts[0]);
  for (const std::string& u : c.unread) EXPECT_NE(p.UnreadParts[0].find(u), std::string::npos) << p.UnreadParts[0];
  EXPECT_EQ(p.KeptSections.size(), c.keptSections);
  // Every damage is among the log's warnings too.
  EXPECT_TRUE(log.Contains("{\\cf12 Warning}")) << c.name;
}

TEST_P(DamagedProject, ASalvageLoadKeepsEveryIntactSectionAndAsksNothingAboutDamage) {
  const DamageCase& c = GetParam();
  ScriptedPrompter prompter;
  prompter.otherwise = PromptAnswer::No;  // a question about damage would cancel
  Project p;
  ReadOutcome outcome;
  ASSERT_GE(Read(p, prompter, true, &outcome), 0);
  EXPECT_EQ(ListedIds(p), c.salvageKept);
  for (const auto& q : prompter.asked) {
    EXPECT_NE(q.text.find("newer version"), std::string::npos) << "only refusals are shown: " << q.text;
  }
  // Every part that was not read is noted with where it is.
  const std::size_t lost = kAll.size() - c.salvageKept.size() - c.keptSections;
  std::size_t noted = 0;
  for (const SectionNote& n : outcome.notes) {
    EXPECT_LT(n.offset, bytes.size());
    noted += n.fate == SectionFate::Failed || n.fate == SectionFate::Damaged ? 1 : 0;
  }
  if (c.name != std::string("cut_at_a_section_boundary")) {
    EXPECT_GE(noted, lost) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedProject, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteAll(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

struct LoadedFile {
  DataSet standard = SmallStandard();
  ScriptedPrompter prompter;
  Project project;
  int Load(const fs::path& path) {
    StandardAccess access = AccessTo(standard);
    project = Project{};
    const int rc = ReadProjectFile(path, project, access, prompter, ReadOptions{});
    project.FilePath = path.string();
    return rc;
  }
};

// A newer section and an unknown one are written back byte for byte, and
// read back the same way again: saving never loses them.
TEST(DamagedProjectSave, SectionsKeptUnreadAreSavedBackUnchanged) {
  TempDir dir;
  std::string bytes = GoodBytes();
  const std::size_t func = SectionAt(bytes, 6);
  bytes[func + 6] = static_cast<char>(263 & 0xFF);  // "[Func]" of a newer version
  const std::string newer = bytes.substr(func);
  bytes += std::string("[Zzzz]\x01\x00\x03\x00\x00\x00" "abc", 15);
  WriteAll(dir.path() / "p.wew", bytes);
  LoadedFile f;
  ASSERT_GE(f.Load(dir.path() / "p.wew"), 0);
  ASSERT_EQ(f.project.KeptSections.size(), 2u);
  EXPECT_TRUE(f.project.UnreadParts.empty());
  ASSERT_EQ(SaveProject(f.project, dir.path() / "p.wew", f.prompter), 1);
  const std::string saved = ReadAll(dir.path() / "p.wew");
  EXPECT_NE(saved.find(newer), std::string::npos);
  EXPECT_NE(saved.find(std::string("[Zzzz]\x01\x00\x03\x00\x00\x00" "abc", 15)), std::string::npos);

  LoadedFile again;
  ASSERT_GE(again.Load(dir.path() / "p.wew"), 0);
  EXPECT_EQ(again.project.KeptSections, f.project.KeptSections);
  EXPECT_EQ(ListedIds(again.project), Without(kAll, {"10:F1"}));
}

// A file that holds what the load could not read is not saved over without
// asking; declining leaves it as it was, and a save to another file asks
// nothing.
TEST(DamagedProjectSave, SavingOverUnreadDataAsksFirst) {
  TempDir dir;
  std::string bytes = GoodBytes();
  bytes[SectionAt(bytes, 3)] = 'x';
  const fs::path path = dir.path() / "p.wew";
  WriteAll(path, bytes);
  LoadedFile f;
  ASSERT_GE(f.Load(path), 0);
  ASSERT_FALSE(f.project.UnreadParts.empty());

  f.prompter.asked.clear();
  f.prompter.answers = {PromptAnswer::No};
  EXPECT_EQ(SaveProject(f.project, path, f.prompter), kSaveDeclined);
  EXPECT_EQ(ReadAll(path), bytes);
  ASSERT_EQ(f.prompter.asked.size(), 1u);
  EXPECT_NE(f.prompter.asked[0].text.find("p.wew holds data that could not be read when it was loaded:\n- "),
            std::string::npos)
      << f.prompter.asked[0].text;
  EXPECT_EQ(f.prompter.asked[0].defaultAnswer, PromptAnswer::No);

  Project copy = f.project;
  f.prompter.asked.clear();
  EXPECT_EQ(SaveProject(copy, dir.path() / "other.wew", f.prompter), 1);
  EXPECT_EQ(f.prompter.Count("could not be read"), 0);
  EXPECT_TRUE(copy.UnreadParts.empty());

  f.prompter.answers = {PromptAnswer::Yes};
  EXPECT_EQ(SaveProject(f.project, path, f.prompter), 1);
  EXPECT_TRUE(f.project.UnreadParts.empty());
  f.prompter.asked.clear();
  EXPECT_EQ(SaveProject(f.project, path, f.prompter), 1);
  EXPECT_TRUE(f.prompter.asked.empty()) << "asked once only";
}

struct ShortCase {
  const char* name;
  std::string bytes;
  const char* where;
};

class ShortFile : public ::testing::TestWithParam<ShortCase> {};

TEST_P(ShortFile, SaysTheFileIsCutShort) {
  DataSet standard = SmallStandard();
  ScriptedPrompter prompter;
  Project p;
  StandardAccess access = AccessTo(standard);
  EXPECT_LT(ReadProjectBytes(GetParam().bytes, "s.wew", p, access, prompter, ReadOptions{}), 0);
  ASSERT_EQ(prompter.asked.size(), 1u);
  EXPECT_EQ(prompter.asked[0].text, std::string("Cannot load \"s.wew\"; the file is cut short: it ends ") +
                                        GetParam().where + " (" + std::to_string(GetParam().bytes.size()) + " bytes).");
}

INSTANTIATE_TEST_SUITE_P(Cases, ShortFile,
                         ::testing::Values(ShortCase{"part_of_the_version", "QLMW 2.6", "inside its version text"},
                                           ShortCase{"version_only", "QLMW 2.6.4", "inside its kind text"},
                                           ShortCase{"version_and_part_of_kind", "QLMW 2.6.4.Bin", "inside its kind text"},
                                           ShortCase{"header_only", "QLMW 2.6.4.Binary",
                                                     "after its header, before any data"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qlmw
