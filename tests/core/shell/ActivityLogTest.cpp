/*
 * Checks the activity log, which turns plain log lines into RTF. LineToRtf turns one line at a
 * given list depth into RTF: it escapes backslashes, braces and high bytes, and a trailing '[' or
 * leading ']' opens or closes a list level. ActivityLog keeps converted lines in a buffer, and
 * Flush writes them so that the file ends in a single closing brace. Lines that open or close a
 * level are written at once. FlushedDocument cuts a file back to its first closed document, so a
 * flush that was cut off leaves a tail the next flush replaces. The header, the check of the last
 * session and the enabled switch are compared with exact text.
 */
#include "shell/ActivityLog.h"

#include <gtest/gtest.h>

#include "Fakes.h"
#include "base/AtomicFile.h"
#include "base/LogValue.h"
#include "base/NativePath.h"
#include "base/Platform.h"
#include "base/TempDir.h"

namespace qlmw {
namespace {

std::string Read(const std::filesystem::path& p) {
  std::string s;
  ReadFileBytes(p, s);
  return s;
}

// True when every group of the document closes, the first group (the
// document) only with the file's last byte.
bool GroupsBalance(std::string_view rtf) {
  // Counts group depth while skipping escapes. Example: "{a}{b}" reaches depth 0 at index 2, which
  // is not the last byte, so it returns false.
  int depth = 0;
  for (std::size_t i = 0; i < rtf.size(); ++i) {
    const char c = rtf[i];
    if (c == '\\') {
      ++i;  // an escaped character or the first letter of a control word
    } else if (c == '{') {
      ++depth;
    } else if (c == '}') {
      if (--depth < 0) return false;
      // A top-level group that closes before the last byte means trailing text or a second
      // document after the first one.
      if (depth == 0 && i + 1 != rtf.size()) return false;
    }
  }
  return depth == 0;
}

class ActivityLogTest : public ::testing::Test {
 protected:
  // dir must stay declared before log: members are built in declaration order, and the log's path
  // comes from dir.path(). The log is enabled because a disabled log takes no lines.
  ActivityLogTest() : log(ActivityLog::PathIn(dir.path())) { log.SetEnabled(true); }
  TempDir dir;
  ActivityLog log;
};

TEST(ActivityLogRtf, LineTable) {
  struct Case {
    std::string text;
    int depth;
    std::string rtf;
    int newDepth;
  };
  const Case cases[] = {
      {"plain", 0, "plain\\par\r\n", 0},
      {"", 2, "\\par\r\n", 2},
      {"Module1.Main[", 0, "Module1.Main\\par<UL>\\par\\li270", 1},
      {"[", 1, "<UL>\\par\\li540", 2},
      {"]done", 1, "done\\par\\li0</UL>\\par\r\n", 0},
      {"]", 3, "\\li540</UL>\\par\r\n", 2},
      {"]", 0, "\\li0</UL>\\par\r\n", 0},
      {"C:\\x\\y.wew", 0, "C:\\\\x\\\\y.wew\\par\r\n", 0},
      {"* Command-line {\\cf3 c:\\a\\b} not found", 0,
       "* Command-line {\\cf3 c:\\\\a\\\\b} not found\\par\r\n", 0},
      {"{\\ul {\\cf12 /!\\}} alert", 0, "{\\ul {\\cf12 /!\\\\}} alert\\par\r\n", 0},
      {"\\b", 0, "\\b\\par\r\n", 0},
      {"caf\xE9 \x80", 0, "caf\\'e9 \\'80\\par\r\n", 0},
      {"{\\cf2 \xC4}", 0, "{\\cf2 \\'c4}\\par\r\n", 0},
      {std::string("a\0b", 3), 0, "a b\\par\r\n", 0},
  };
  for (const auto& c : cases) {
    int newDepth = -1;
    bool block = false;
    // The out values start as -1 and false so that the test would notice if LineToRtf left them
    // unset.
    EXPECT_EQ(ActivityLog::LineToRtf(c.text, c.depth, newDepth, block), c.rtf) << c.text;
    EXPECT_EQ(newDepth, c.newDepth) << c.text;
  }
}

// Values wrapped by the callers: escaped once, never subject to the log's
// backslash rule, never taken for block marks.
struct ValueCase {
  const char* name;
  std::string text;
  std::string rtf;
  int newDepth;  // from depth 1
  // Only POSIX can hold such a path: a POSIX path is any byte string, while a Windows path is
  // always Unicode.
  bool posixOnly = false;  // a path only POSIX can hold (any bytes)
};

class ActivityLogValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ActivityLogValues, WrittenOnceEscaped) {
  const ValueCase& c = GetParam();
  if (c.posixOnly && kWindows) GTEST_SKIP() << "Windows paths are always Unicode";
  int newDepth = -1;
  bool block = false;
  EXPECT_EQ(ActivityLog::LineToRtf(c.text, 1, newDepth, block), c.rtf);
  EXPECT_EQ(newDepth, c.newDepth);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ActivityLogValues,
    ::testing::Values(
        ValueCase{"BraceInPath", "* Command-line {\\cf3 " + LogPath("/home/me/br}ace.wew") + "} not found",
                  "* Command-line {\\cf3 /home/me/br\\}ace.wew} not found\\par\r\n", 1},
        ValueCase{"OpeningBraceAndBackslash", "- {\\cf2 " + LogValue("a{b\\c") + "}",
                  "- {\\cf2 a\\{b\\\\c}\\par\r\n", 1},
        ValueCase{"BackslashesOfAWindowsPathDoubledOnce", "Path: " + LogValue("c:\\x\\y.wew"),
                  "Path: c:\\\\x\\\\y.wew\\par\r\n", 1},
        ValueCase{"CallerBackslashStillDoubledBesideValue", "a\\b " + LogValue("v") + " c\\d",
                  "a\\\\b v c\\\\d\\par\r\n", 1},
        ValueCase{"Cp1252ValueAsHexEscapes", "{\\cf2 " + LogValue("caf\xE9") + "}",
                  "{\\cf2 caf\\'e9}\\par\r\n", 1},
        ValueCase{"Cyrillic", LogPath(PathFromUtf8("/\xD0\xBF\xD1\x80\xD0\xBE/m.wew")),
                  "/\\u1087?\\u1088?\\u1086?/m.wew\\par\r\n", 1},
        ValueCase{"Accented", LogPath(PathFromUtf8("caf\xC3\xA9/m.wew")), "caf\\u233?/m.wew\\par\r\n", 1},
        ValueCase{"EmojiAsSurrogatePair", LogPath(PathFromUtf8("\xF0\x9F\x9A\x80.wew")),
                  "\\u-10179?\\u-8576?.wew\\par\r\n", 1},
        ValueCase{"HighBmpCharacterIsNegative", LogPath(PathFromUtf8("\xEF\xBC\xA1")), "\\u-223?\\par\r\n", 1},
        ValueCase{"NotUtf8ByteKeptAsCodePageByte", LogPath("a\xE9" "b"), "a\\'e9b\\par\r\n", 1, true},
        ValueCase{"ValueEndingInBracketOpensNoBlock", "Now loading " + LogValue("x["),
                  "Now loading x[\\par\r\n", 1},
        ValueCase{"ValueStartingWithBracketClosesNoBlock", LogValue("]x"), "]x\\par\r\n", 1},
        ValueCase{"BlockLineAroundAValue", "modFiles.SaveBinary({\\cf3 " + LogValue("a}b") + "})[",
                  "modFiles.SaveBinary({\\cf3 a\\}b})\\par<UL>\\par\\li540", 2},
        ValueCase{"ControlCharactersInValueBlanked", LogValue(std::string("a\x01\x03\0\nb", 6)),
                  "a    b\\par\r\n", 1},
        ValueCase{"UnterminatedValueRunsToEnd", std::string("x \x01{y"), "x \\{y\\par\r\n", 1},
        ValueCase{"ControlCharactersOfAnUnwrappedValueBlanked", std::string("x\x02" "a\0\nb", 6), "xa  b\\par\r\n", 1},
        ValueCase{"StrayEndMarkDropped", std::string("x\x03y"), "xy\\par\r\n", 1}),
    [](const ::testing::TestParamInfo<ValueCase>& info) { return std::string(info.param.name); });

TEST_F(ActivityLogTest, BracesInLoggedPathsKeepTheDocumentWhole) {
  log.SetSessionInfo("1/2/2026 3:04:05", "/home/me/br}ace.wew");
  log.LogHeader();
  // The second argument asks for a flush, so the document is on disk for the balance check that
  // follows.
  log.Line("* Command-line {\\cf3 " + LogPath("/home/me/br}ace.wew") + "} not found", true);
  ASSERT_TRUE(GroupsBalance(Read(log.File())));
  // No flush is asked for, but a line ending in '[' is written at once, so the check below sees
  // it.
  log.Line("modFiles.SaveBinary({\\cf3 " + LogPath("{{{\\") + "})[", false);
  ASSERT_TRUE(GroupsBalance(Read(log.File())));
  log.Line("]{\\cf12 " + LogValue("}}") + "}", false);
  const std::string doc = Read(log.File());
  EXPECT_TRUE(GroupsBalance(doc));
  // The command line given to SetSessionInfo is escaped the same way as a logged path.
  EXPECT_NE(doc.find("Command Line Parameters = {\\cf2 /home/me/br\\}ace.wew}"), std::string::npos);
}

TEST_F(ActivityLogTest, NestedBlocksGiveExactDocument) {
  log.Line("Module1.Main[", false);
  log.Line("x", false);
  log.Line("Inner.Routine[", false);
  log.Line("- item", false);
  log.Line("]", false);
  log.Line("]done", false);
  EXPECT_EQ(log.Depth(), 0);
  // The file holds no header because LogHeader is never called. The inner ']' brings the indent
  // back to \li270, and the flush appends the final "}".
  EXPECT_EQ(Read(log.File()),
            "Module1.Main\\par<UL>\\par\\li270x\\par\r\n"
            "Inner.Routine\\par<UL>\\par\\li540- item\\par\r\n"
            "\\li270</UL>\\par\r\n"
            "done\\par\\li0</UL>\\par\r\n}");
}

// After \li270 a separating blank is written when the line starts with a digit or a blank. The RTF
// reader consumes that blank as the end of the control word, so "5" does not become part of the
// number 270. The line " indented" therefore shows two blanks.
TEST_F(ActivityLogTest, DigitOrBlankAfterIndentGetsSeparator) {
  log.Line("A.B[", false);
  log.Line("5 weapons", false);
  log.Line("]", false);
  log.Line("C.D[", false);
  log.Line(" indented", false);
  log.Line("]", false);
  EXPECT_EQ(Read(log.File()),
            "A.B\\par<UL>\\par\\li270 5 weapons\\par\r\n\\li0</UL>\\par\r\n"
            "C.D\\par<UL>\\par\\li270  indented\\par\r\n\\li0</UL>\\par\r\n}");
}

// A plain line without a flush only goes to the buffer. The file is not even created until
// something is written.
TEST_F(ActivityLogTest, PlainLinesWaitForFlushAndFileAlwaysEndsWithBrace) {
  log.Line("one", false);
  EXPECT_FALSE(std::filesystem::exists(log.File()));
  EXPECT_EQ(log.Buffer(), "one\\par\r\n");
  log.Line("two", true);
  EXPECT_EQ(Read(log.File()), "one\\par\r\ntwo\\par\r\n}");
  EXPECT_TRUE(log.Buffer().empty());
  log.Line("three", false);
  log.Flush();
  log.Flush();  // nothing buffered: file unchanged
  // A second Flush with nothing buffered adds no second closing brace.
  EXPECT_EQ(Read(log.File()), "one\\par\r\ntwo\\par\r\nthree\\par\r\n}");
}

TEST_F(ActivityLogTest, HeaderIsExact) {
  // The session time is split at the blank into a date and a time joined by "at". The command line
  // appears in colour 2.
  log.SetSessionInfo("12/31/2026 23:59:58", "-script:a.dtb");
  log.LogHeader();
  log.Flush();
  std::string expected =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033\r\n"
      "{\\fonttbl {\\f0\\froman\\fprq2\\fcharset0 Times New Roman;}}\r\n"
      "{\\colortbl ;\\red0\\green0\\blue128;\\red0\\green128\\blue0;\\red0\\green128\\blue128;"
      "\\red128\\green0\\blue0;\\red128\\green0\\blue128;\\red128\\green128\\blue0;"
      "\\red192\\green192\\blue192;\\red128\\green128\\blue128;\\red0\\green0\\blue255;"
      "\\red0\\green255\\blue0;\\red0\\green255\\blue255;\\red255\\green0\\blue0;"
      "\\red255\\green0\\blue255;\\red255\\green255\\blue0;}\r\n"
      "\\uc1\\pard\\cf0\\ulnone\\fs20"
      "{\\cf9{\\fs48 {\\i QLMW2.0 Log File}}}\\par\r\n"
      "\\par\r\n"
      "This document tracks the last QLMW session, as well as whether it was shut down "
      "successfully or not.\\par\r\n"
      "\\par\r\n"
      "{\\cf12 THIS IS DESIGNED FOR QLMW DEBUGGING PURPOSES ONLY.}\\par\r\n"
      "(Feel free to delete this file!)\\par\r\n"
      "\\par\r\n"
      "QLMW session started 12/31/2026 at 23:59:58\\par\r\n"
      "Command Line Parameters = {\\cf2 -script:a.dtb}\\par\r\n"
      "\\par\r\n"
      "}";
  EXPECT_EQ(Read(log.File()), expected);
}

// A "$(H)" line throws away what is buffered and starts the header again. An empty command line
// leaves out the parameters line. The buffer is checked without a flush.
TEST_F(ActivityLogTest, HeaderMarkerRestartsDocumentAndEmptyCommandLineIsLeftOut) {
  log.SetSessionInfo("1/2/2026 3:04:05", "");
  log.Line("old", false);
  log.Line("$(H)", false);
  EXPECT_EQ(log.Buffer().find("old"), std::string::npos);
  EXPECT_EQ(log.Buffer().find("Command Line Parameters"), std::string::npos);
  EXPECT_NE(log.Buffer().find("QLMW session started 1/2/2026 at 3:04:05\\par"), std::string::npos);
}

TEST_F(ActivityLogTest, DisabledTakesNothingAndKeepsBuffer) {
  log.Line("kept", false);
  log.SetEnabled(false);
  // While disabled, the line and its '[' are ignored even with a flush asked for, so the depth
  // stays 0. "kept" stays in the buffer until the log is enabled again.
  log.Line("dropped[", true);
  log.Flush();
  EXPECT_FALSE(std::filesystem::exists(log.File()));
  EXPECT_EQ(log.Depth(), 0);
  log.SetEnabled(true);
  log.Flush();
  EXPECT_EQ(Read(log.File()), "kept\\par\r\n}");
}

TEST(ActivityLogFlush, UnwritableFileKeepsBufferForNextFlush) {
  TempDir dir;
  // The folder "later" does not exist yet, so each flush fails and the lines build up in the
  // buffer rather than being lost.
  ActivityLog log(dir.path() / "later" / kActivityLogFileName);
  log.SetEnabled(true);
  log.Line("first", true);
  log.Line("second", true);
  EXPECT_EQ(log.Buffer(), "first\\par\r\nsecond\\par\r\n");
  std::filesystem::create_directory(dir.path() / "later");
  log.Flush();
  EXPECT_TRUE(log.Buffer().empty());
  EXPECT_EQ(Read(log.File()), "first\\par\r\nsecond\\par\r\n}");
}

// CheckLastSession reads the old file, logs one line about it and deletes the file. The shutdown
// text is matched with case, so the lower-case copy counts as not shut down. Only that case asks
// the prompter, with a warning icon.
TEST_F(ActivityLogTest, PreviousSessionCheck) {
  struct Case {
    const char* oldFile;  // nullptr: no file
    LastSession result;
    const char* logged;
    bool alert;
  };
  const Case cases[] = {
      {nullptr, LastSession::NoLog, "Previous session log did not exist, or was deleted by user.",
       false},
      {"{\\rtf1 ...Successful QLMW shutdown: 1/1/2026 at 1:00:00}",
       LastSession::ShutDownInOrder, "* Last QLMW session shut down successfully", false},
      {"{\\rtf1 ...successful qlmw shutdown: wrong case}", LastSession::NotShutDown,
       "{\\ul {\\cf12 /!\\\\}} Last QLMW not shut down successfully -- possible bug alert!",
       true},
  };
  for (const auto& c : cases) {
    TempDir d;
    ActivityLog l(ActivityLog::PathIn(d.path()));
    l.SetEnabled(true);
    if (c.oldFile) {
      ASSERT_TRUE(WriteFileAtomic(l.File(), c.oldFile));
    }
    FakePrompter prompter;
    EXPECT_EQ(l.CheckLastSession(prompter), c.result);
    EXPECT_EQ(l.Buffer(), std::string(c.logged) + "\\par\r\n");
    EXPECT_FALSE(std::filesystem::exists(l.File()));
    ASSERT_EQ(prompter.asked.size(), c.alert ? 1u : 0u);
    if (c.alert) {
      EXPECT_EQ(prompter.asked[0].title, "Possible QLMW Bug Alert!");
      EXPECT_EQ(prompter.asked[0].icon, PromptIcon::Warning);
      EXPECT_EQ(prompter.asked[0].text.rfind("The last QLMW2.0 session was not shut down properly.", 0), 0u);
    }
  }
}

}  // namespace
}  // namespace qlmw

namespace qlmw {
namespace {

// Scans with the same escape rule as GroupsBalance and returns everything through the brace that
// closes the first group. It returns empty when that group never closes, as with an escaped final
// brace, or when the text has no opening group.
TEST(ActivityLogFlushedDocument, CutsAnUnfinishedFlushAfterTheClosingBrace) {
  struct Case {
    std::string file;
    std::string document;  // empty: no closed document
  };
  const Case cases[] = {
      {"{\\rtf1 a\\par\r\n}", "{\\rtf1 a\\par\r\n}"},
      // What a flush killed after its first write leaves.
      {"{\\rtf1 a\\par\r\n}par\r\nb\\par\r\n}", "{\\rtf1 a\\par\r\n}"},
      {"{\\rtf1 a\\par\r\n}{\\cf2 half", "{\\rtf1 a\\par\r\n}"},
      // Escaped braces and backslashes belong to the text.
      {"{\\rtf1 x\\}y\\{z\\\\}tail", "{\\rtf1 x\\}y\\{z\\\\}"},
      {"{\\rtf1 {\\cf2 inner} more}", "{\\rtf1 {\\cf2 inner} more}"},
      {"{\\rtf1 {\\cf2 never closed}", ""},
      {"{\\rtf1 a\\}", ""},
      {"plain}", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ActivityLog::FlushedDocument(c.file), c.document) << c.file;
}

// A flush that did not finish (a full disk, or a program killed before its
// last write) leaves a tail after the document; the next flush writes over it.
TEST(ActivityLogFlush, AnUnfinishedTailIsReplacedByTheNextFlush) {
  TempDir dir;
  const auto path = ActivityLog::PathIn(dir.path());
  ActivityLog log(path);
  log.SetEnabled(true);
  log.SetSessionInfo("1/2/2026 3:04:05", "");
  log.LogHeader();
  log.Flush();
  const std::string first = Read(path);
  // A file that was just flushed is exactly one closed document.
  ASSERT_EQ(ActivityLog::FlushedDocument(first), first);

  // Stands for a write that was cut off: a tail after the closing brace.
  WriteFileAtomic(path, first + "par\r\nhalf a line that never");
  EXPECT_EQ(ActivityLog::FlushedDocument(Read(path)), first);
  log.Line("second", true);
  const std::string second = Read(path);
  // The next flush drops the tail and the old final brace, then appends the new line and a new
  // brace.
  EXPECT_EQ(second, first.substr(0, first.size() - 1) + "second\\par\r\n}");
  EXPECT_TRUE(GroupsBalance(second));
}

TEST(ActivityLogFlush, EveryFlushLeavesOneClosedDocumentHoldingAllLines) {
  TempDir dir;
  const auto path = ActivityLog::PathIn(dir.path());
  ActivityLog log(path);
  log.SetEnabled(true);
  log.LogHeader();
  for (int i = 1; i <= 40; ++i) {
    log.Line("Line " + std::to_string(i) + " " + std::string(static_cast<std::size_t>(i) * 300, 'x'), i % 3 == 0);
    if (i % 3 != 0) continue;
    const std::string file = Read(path);
    ASSERT_EQ(ActivityLog::FlushedDocument(file), file) << i;
    EXPECT_NE(file.find("Line " + std::to_string(i) + " "), std::string::npos);
  }
}

}  // namespace
}  // namespace qlmw
