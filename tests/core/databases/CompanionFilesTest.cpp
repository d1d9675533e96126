/*
 * Tests three readers of companion text files in a program folder: the default standard named in
 * user.dtb, help entries in MWHelp.dtb, and display names in format.dtb. Each test gets a fresh
 * temporary folder named after the test. It writes only the file it needs, with exact bytes, and
 * then calls the reader on that folder, so a missing file is simply one the test did not write.
 * The parameterized suites reuse the same fixture by also deriving from WithParamInterface.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "databases/CompanionFiles.h"

namespace qlmw {
namespace {

class CompanionFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Parameterized tests have names such as "NamesTheDefaultStandard/3"; a '/' would turn the
    // folder name into a nested path, so each one becomes '_'.
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    dir_ = std::filesystem::temp_directory_path() / ("qlmw_companion_" + name);
    // Clears anything left by an earlier run that stopped before TearDown, so a test never reads a
    // file it did not write itself.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  void Write(const std::string& name, const std::string& text) {
    // Binary mode keeps "\r\n" and "\n" exactly as given, because the cases test both line
    // endings.
    std::ofstream(dir_ / name, std::ios::binary) << text;
  }
  std::filesystem::path dir_;
};

// One user.dtb case: text is the whole file and standard is the expected name, or "" when no
// default is named.
struct UserCase {
  const char* text;
  const char* standard;
};

class UserDtbTest : public CompanionFilesTest, public ::testing::WithParamInterface<UserCase> {};

TEST_P(UserDtbTest, NamesTheDefaultStandard) {
  Write("user.dtb", GetParam().text);
  EXPECT_EQ(GetDefaultStandard(dir_), GetParam().standard);
}

// The load keyword matches in any case, and the rest of the line is kept with its spaces ("My
// Standard.sdb"). The first load line wins. "loader" and a bare "load" name nothing. A header
// other than "QLMW 2.0", a missing header or an empty file also give "".
INSTANTIATE_TEST_SUITE_P(
    Cases, UserDtbTest,
    ::testing::Values(UserCase{"QLMW 2.0\r\nload Sample.sdb\r\n", "Sample.sdb"},
                      UserCase{"QLMW 2.0\nLOAD My Standard.sdb\n", "My Standard.sdb"},
                      UserCase{"QLMW 2.0\r\nskin blue\r\nLoad First.sdb\r\nload Second.sdb\r\n", "First.sdb"},
                      UserCase{"QLMW 2.0\r\nloader X.sdb\r\n", ""}, UserCase{"QLMW 2.0\r\nload\r\n", ""},
                      UserCase{"QLMW 2.1\r\nload Sample.sdb\r\n", ""},
                      UserCase{"load Sample.sdb\r\n", ""}, UserCase{"", ""}));

TEST_F(CompanionFilesTest, MissingUserDtbNamesNothing) { EXPECT_EQ(GetDefaultStandard(dir_), ""); }

// Sections open with <!--name--> and entries are <n>text}. Topic 2 shows that the text also stops
// at ']', and weapons holds both <1> and <10>.
const char* kHelp =
    "<!--master-->\r\n"
    "<1>Opens the weapons editor.}\r\n"
    "<2>Shown part]kept for later}\r\n"
    "<!--weapons-->\r\n"
    "<1>Long range of the weapon.}\r\n"
    "<10>Tenth topic.}\r\n";

struct HelpCase {
  const char* section;
  int topic;
  const char* text;
};

class HelpTextTest : public CompanionFilesTest, public ::testing::WithParamInterface<HelpCase> {};

TEST_P(HelpTextTest, FindsTheEntryOfTheSection) {
  Write("MWHelp.dtb", kHelp);
  EXPECT_EQ(HelpText(dir_, GetParam().section, GetParam().topic), GetParam().text);
}

// The section name matches in any case ("Master"), and <1> does not match the <10> entry. master
// 10 is "" even though weapons holds a 10, and an absent section gives "".
INSTANTIATE_TEST_SUITE_P(Cases, HelpTextTest,
                         ::testing::Values(HelpCase{"master", 1, "Opens the weapons editor."},
                                           HelpCase{"Master", 2, "Shown part"},
                                           HelpCase{"weapons", 1, "Long range of the weapon."},
                                           HelpCase{"weapons", 10, "Tenth topic."},
                                           // the search stops at the next section
                                           HelpCase{"master", 10, ""}, HelpCase{"design", 1, ""}));

// Without MWHelp.dtb the reader returns the fixed kHelpMissingText rather than an empty string.
// The literal pins its exact wording, and the find checks that the constant still asks the user to
// report the option.
TEST_F(CompanionFilesTest, MissingHelpFileGivesTheApology) {
  EXPECT_EQ(HelpText(dir_, "master", 1),
            "Sorry, I haven't yet been told what that option is used for.  You're on your own for now; if you "
            "would like to see this fixed in a future release of QLMW 2.0, please inform Merrow of this message "
            "and of the option you just clicked on.");
  EXPECT_EQ(HelpText(dir_, "master", 1), kHelpMissingText);
  EXPECT_NE(std::string(kHelpMissingText).find("inform Merrow"), std::string::npos);
}

struct FormatCase {
  const char* key;
  int index;
  const char* text;
};

class DisplayNameTest : public CompanionFilesTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(DisplayNameTest, MatchesTheWholeKey) {
  // The first line is skipped even though it looks like an entry, so {Wp1} resolves to the later
  // "Cost". {Wp10} must not match the key Wp1, and a last line ending in "\n" alone is still read.
  Write("format.dtb", "{Wp1}first line is never an entry\r\n{Wp10}Long Range\r\n{Wp1}Cost\r\n{By2}Build Points\n");
  EXPECT_EQ(GetDisplayName(dir_, GetParam().key, GetParam().index), GetParam().text);
}

// Keys match whole and by case: "wp" finds nothing, and By1 is absent, so both give "<unknown>".
INSTANTIATE_TEST_SUITE_P(Cases, DisplayNameTest,
                         ::testing::Values(FormatCase{"Wp", 1, "Cost"}, FormatCase{"Wp", 10, "Long Range"},
                                           FormatCase{"By", 2, "Build Points"}, FormatCase{"By", 1, "<unknown>"},
                                           FormatCase{"wp", 1, "<unknown>"}));

// The overload taking a family number looks up that family's key code (1 gives Wp, 3 gives Ec) and
// matches it case-sensitively, so {EC3} is never used. Families 0, 15 and -1 have no code and give
// "<unknown>".
TEST_F(CompanionFilesTest, DisplayNameByFamilyCodeUsesItsKeyCode) {
  Write("format.dtb", "QLMW 2.0\r\n{Wp10}Long Range\r\n{Ec3}Build Points\r\n{EC3}tag, not key\r\n");
  EXPECT_EQ(GetDisplayName(dir_, 1, 10), "Long Range");
  EXPECT_EQ(GetDisplayName(dir_, 3, 3), "Build Points");
  EXPECT_EQ(GetDisplayName(dir_, 1, 1), "<unknown>");
  for (int family : {0, 15, -1}) EXPECT_EQ(GetDisplayName(dir_, family, 10), "<unknown>") << family;
}

// A missing format.dtb gives the same "<unknown>" as a missing key.
TEST_F(CompanionFilesTest, MissingFormatFileGivesUnknown) { EXPECT_EQ(GetDisplayName(dir_, "Wp", 1), "<unknown>"); }

}  // namespace
}  // namespace qlmw
