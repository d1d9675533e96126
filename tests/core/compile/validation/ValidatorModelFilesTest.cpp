// Model-file entries are looked up inside the staging folder only.

#include <gtest/gtest.h>

#include "../CompileFakes.h"
#include "ValidationFixture.h"
#include "compile/validation/ValidationCodes.h"

namespace qlmw::test {
namespace {

// code is the single alert expected, or 0 for none. kind is that alert's Kind, which is 1 only for
// the wildcard entry that found nothing among these cases.
struct PieCase {
  const char* name;
  std::string entry;
  std::vector<std::string> notes;  // PIE notes
  int code;                        // 0: no alert
  int kind;
};

// Notes give the file name as stored, not as written: "models\\A.PIE" lists "models\\a.pie", and
// patterns match b.PIE whatever the case. Entries that leave the folder, give a drive or absolute
// path, put a wildcard in a folder or hold a quote are reported as invalid, not as missing.
const PieCase kPies[] = {
    {"plain_file", "gun.pie", {"gun.pie"}, 0, 0},
    {"file_in_a_folder", "models\\a.pie", {"models\\a.pie"}, 0, 0},
    {"forward_slash", "models/a.pie", {"models/a.pie"}, 0, 0},
    {"pattern_any_case", "models\\*.pie", {"models\\a.pie", "models\\b.PIE"}, 0, 0},
    {"pattern_one_letter", "models\\?.PIE", {"models\\a.pie", "models\\b.PIE"}, 0, 0},
    {"missing_file", "models\\z.pie", {}, vcode::kPieNotFound, 0},
    {"plain_name_in_another_case", "models\\A.PIE", {"models\\a.pie"}, 0, 0},
    {"pattern_without_match", "other\\*.pie", {}, vcode::kPieNotFound, 1},
    {"not_a_model_file", "models\\c.txt", {}, vcode::kInvalidPieEntry, 0},
    {"pattern_of_other_files", "models\\*.*", {}, vcode::kInvalidPieEntry, 0},
    {"wildcard_folder", "*\\a.pie", {}, vcode::kInvalidPieEntry, 0},
    {"parent_folder", "..\\secret.pie", {}, vcode::kInvalidPieEntry, 0},
    {"parent_inside_path", "models\\..\\..\\secret.pie", {}, vcode::kInvalidPieEntry, 0},
    {"absolute_path", "/etc/secret.pie", {}, vcode::kInvalidPieEntry, 0},
    {"drive_path", "C:\\secret.pie", {}, vcode::kInvalidPieEntry, 0},
    {"quote", "a\".pie", {}, vcode::kInvalidPieEntry, 0},
};

class ModelFiles : public testing::TestWithParam<PieCase> {};

TEST_P(ModelFiles, LookUpInsideTheStagingFolder) {
  const PieCase& c = GetParam();
  FakeFileSystem fs;
  fs.Put("/prog/MakeWDG/gun.pie", "x");
  fs.Put("/prog/MakeWDG/models/a.pie", "x");
  fs.Put("/prog/MakeWDG/models/b.PIE", "x");
  // c.txt exists, so rejecting "models\\c.txt" rests on its extension, not on the file being
  // absent.
  fs.Put("/prog/MakeWDG/models/c.txt", "x");
  // These two files exist outside the staging folder, so entries that reach them must be rejected
  // as invalid rather than found.
  fs.Put("/prog/secret.pie", "x");
  fs.Put("/etc/secret.pie", "x");
  Project p = CleanProject();
  p.ModOptions.ModelFiles = {c.entry};
  ValidationSettings s;
  s.Files = &fs;
  s.StagingFolder = "/prog/MakeWDG";
  ValidationResult r = Validator::Run(p, s);
  std::vector<std::string> notes;
  for (const auto& n : r.Notes) {
    if (n.Key == "PIE") notes.push_back(n.Text);
  }
  EXPECT_EQ(notes, c.notes);
  if (c.code == 0) {
    EXPECT_TRUE(r.Alerts.empty()) << Summary(r.Alerts);
    return;
  }
  // Exactly one alert, which carries the entry exactly as written and kRelevanceOwn.
  ASSERT_EQ(r.Alerts.size(), 1u) << Summary(r.Alerts);
  EXPECT_EQ(r.Alerts[0].Code, c.code);
  EXPECT_EQ(r.Alerts[0].Item, c.entry);
  EXPECT_EQ(r.Alerts[0].Kind, c.kind);
  EXPECT_EQ(r.Alerts[0].Relevance, kRelevanceOwn);
  if (c.code == vcode::kPieNotFound) {
    // The folder ends in the system's own separator.
    EXPECT_EQ(r.Alerts[0].Extra, (std::filesystem::path(s.StagingFolder) / "").string());
  }
}

INSTANTIATE_TEST_SUITE_P(Entries, ModelFiles, testing::ValuesIn(kPies),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ModelFiles, AFileTwoEntriesMatchIsListedOnce) {
  FakeFileSystem fs;
  fs.Put("/prog/MakeWDG/models/a.pie", "x");
  fs.Put("/prog/MakeWDG/models/b.pie", "x");
  Project p = CleanProject();
  // All three entries match a.pie; the last two differ only in case.
  p.ModOptions.ModelFiles = {"models\\*.pie", "models\\A.PIE", "models\\a.pie"};
  ValidationSettings s;
  s.Files = &fs;
  s.StagingFolder = "/prog/MakeWDG";
  ValidationResult r = Validator::Run(p, s);
  std::vector<std::string> notes;
  for (const auto& n : r.Notes) {
    if (n.Key == "PIE") notes.push_back(n.Text);
  }
  // Each file appears once, with its stored name, in the order the files were first found.
  EXPECT_EQ(notes, (std::vector<std::string>{"models\\a.pie", "models\\b.pie"}));
  EXPECT_TRUE(r.Alerts.empty()) << "an entry whose file another entry found is still found: " << Summary(r.Alerts);
}

}  // namespace
}  // namespace qlmw::test
