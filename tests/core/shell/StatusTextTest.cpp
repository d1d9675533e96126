/*
 * Checks the status-bar helpers against fixed expectations: ParseStatusText splits a raw
 * "icon|text|seconds" string into a StatusMessage, and the panel functions format file names,
 * captions, mode and version strings with their trailing padding. The parse cases run as one
 * parameterised test over a table of StatusCase rows.
 */
#include "shell/StatusText.h"

#include <gtest/gtest.h>

namespace qlmw {
namespace {

struct StatusCase {
  const char* raw;
  int icon;
  const char* text;
  int seconds;
  bool expires;
};

class StatusTextParse : public ::testing::TestWithParam<StatusCase> {};

TEST_P(StatusTextParse, SplitsIconTextAndTime) {
  const StatusCase& c = GetParam();
  StatusMessage m = ParseStatusText(c.raw);
  EXPECT_EQ(m.Icon, c.icon);
  EXPECT_EQ(m.Text, c.text);
  EXPECT_EQ(m.Expires, c.expires);
  // A message that does not expire has no meaningful time, so Seconds is left unchecked and the 0
  // in those rows is never compared.
  if (c.expires) {
    EXPECT_EQ(m.Seconds, c.seconds);
  }
}

// Rows without a time expire after 4 seconds. "12|x" keeps "12" as text because its bar is third,
// and the unreadable "x" after it means no expiry. In "x|" the bar is second, so "x" is consumed
// as an unreadable icon, giving icon 0 and empty text.
INSTANTIATE_TEST_SUITE_P(
    Cases, StatusTextParse,
    ::testing::Values(StatusCase{"3|Working|10", 3, "Working", 10, true},
                      StatusCase{"Plain message", 0, "Plain message", 4, true},
                      StatusCase{"1|Saved x to disk", 1, "Saved x to disk", 4, true},
                      StatusCase{"Done|2", 0, "Done", 2, true},
                      StatusCase{"5|Boom| 7 ", 5, "Boom", 7, true},
                      // A zero or unreadable time keeps the message.
                      StatusCase{"4|Stay|0", 4, "Stay", 0, false},
                      StatusCase{"4|Stay|soon", 4, "Stay", 0, false},
                      StatusCase{"Stay|", 0, "Stay", 0, false},
                      StatusCase{"Stay|-3", 0, "Stay", 0, false},
                      // The bar must be the second character to mark an icon.
                      StatusCase{"12|x", 0, "12", 0, false},
                      StatusCase{"x|", 0, "", 4, true},
                      StatusCase{"", 0, "", 4, true},
                      StatusCase{"3|", 3, "", 4, true}));

// Only the last path component is shown, with either separator, followed by two spaces; the dirty
// flag puts " *" before those spaces.
TEST(StatusPanels, FilePanelNamesFileOrUntitled) {
  EXPECT_EQ(FilePanelText(""), "Untitled QL Mod  ");
  EXPECT_EQ(FilePanelText("C:\\mods\\tanks.wew"), "tanks.wew  ");
  EXPECT_EQ(FilePanelText("/home/me/mods/tanks.wew"), "tanks.wew  ");
  EXPECT_EQ(FilePanelText("plain.wew"), "plain.wew  ");
  // Unsaved changes show as a star, with or without a file.
  EXPECT_EQ(FilePanelText("/home/me/mods/tanks.wew", true), "tanks.wew *  ");
  EXPECT_EQ(FilePanelText("", true), "Untitled QL Mod *  ");
  EXPECT_EQ(MasterCaption(false), "Quarsel Modwright v2.0");
  EXPECT_EQ(MasterCaption(true), "Quarsel Modwright v2.0 *");
}

TEST(StatusPanels, EditorFilePanel) {
  EXPECT_EQ(EditorFilePanelText(""), "New Quarsel Mod ");
  EXPECT_EQ(EditorFilePanelText("/x/y/My Mod.wew"), " My Mod.wew ");
}

TEST(StatusPanels, ModeAndVersion) {
  EXPECT_EQ(ModePanelText("Sample.sdb"), "Sample.sdb  ");
  // Minor is padded to two digits and build to three, so 2, 0, 7 gives "v2.00.007"; a longer build
  // such as 1234 is not cut.
  EXPECT_EQ(VersionPanelText(2, 18, 155), "QLMW RE v2.18.155");
  EXPECT_EQ(VersionPanelText(2, 0, 7), "QLMW RE v2.00.007");
  EXPECT_EQ(VersionNumberText(2, 5, 1234), "2.05.1234");
}

}  // namespace
}  // namespace qlmw
