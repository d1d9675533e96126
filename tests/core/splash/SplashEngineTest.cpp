/*
 * Runs SplashEngine against FakeSplashHost, which supplies images and script lines and records
 * pauses, calls, messages and debug texts. Table-driven cases check which scripts finish, and
 * which fail with what error title, detail substring and line number. Other tests read the style a
 * script leaves behind, the pixels a write draws, and what a click does. Further tests cover how
 * RunSplash picks, falls back from and reports scripts in normal mode, and how debug mode steps
 * through lines and uses the picker.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "FakeSplashHost.h"
#include "splash/SplashEngine.h"

namespace qlmw {
namespace {

using test::FakeSplashHost;

// One script run: its lines, whether it should finish, the expected error, and the waits the host
// must have been asked for, in seconds.
struct ScriptCase {
  const char* label;
  std::vector<std::string> lines;
  bool finishes;
  std::string errorTitle;    // checked when the script fails
  std::string errorDetail;   // substring, checked when the script fails
  // The failing line, counted from 1 with blank lines included.
  int errorLine;
  std::vector<double> pauses;
};

class ScriptTable : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(ScriptTable, RunsOrFails) {
  const ScriptCase& c = GetParam();
  FakeSplashHost host;
  // A 40 x 30 source, so display regions are bounded by these sizes.
  host.images["pic.bmp"] = RasterImage(40, 30, MakeRgb(10, 20, 30));
  // bad.gif is present but reported as unsupported, unlike a name the host does not know at all.
  host.unsupported = {"bad.gif"};
  host.scripts["s.dtb"] = c.lines;
  SplashEngine engine(host);
  // false runs in normal mode; debug mode is true.
  const ScriptOutcome out = engine.RunScript("s.dtb", false);
  EXPECT_EQ(out == ScriptOutcome::Finished, c.finishes) << engine.LastError().title << ": " << engine.LastError().detail;
  if (!c.finishes) {
    EXPECT_EQ(engine.LastError().title, c.errorTitle);
    // An empty errorDetail always matches, since find("") returns 0.
    EXPECT_NE(engine.LastError().detail.find(c.errorDetail), std::string::npos) << engine.LastError().detail;
    EXPECT_EQ(engine.LastError().lineNumber, c.errorLine);
  }
  // Checked on failure too: every failing case expects no wait, so nothing may pause before the
  // error line.
  EXPECT_EQ(host.pauses, c.pauses);
}

INSTANTIATE_TEST_SUITE_P(
    Splash, ScriptTable,
    ::testing::Values(
        ScriptCase{"LowerCaseImageTag", {"<image>pic.bmp", "<display>", "<write>hi"}, true, "", "", 0, {}},
        ScriptCase{"NotAScript", {"<DISPLAY>", "<IMAGE>pic.bmp"}, false, "Syntax error", "s.dtb cannot be recognized as a script DTB", 1, {}},
        ScriptCase{"PauseTenWaits", {"<IMAGE>pic.bmp", "<DISPLAY>", "<PAUSE>10"}, true, "", "", 0, {10.0}},
        ScriptCase{"PauseElevenFails", {"<IMAGE>pic.bmp", "<DISPLAY>", "<PAUSE>11"}, false, "Invalid duration", "", 3, {}},
        ScriptCase{"PauseFraction", {"<IMAGE>pic.bmp", "<DISPLAY>", "<REMAIN>0.5 seconds"}, true, "", "", 0, {0.5}},
        ScriptCase{"RateFourBefore", {"<IMAGE>pic.bmp", "<ANIMATE> BEFORE RATE=4", "<DISPLAY>"}, true, "", "", 0, {0.25}},
        ScriptCase{"TimeAfter", {"<IMAGE>pic.bmp", "<ANIMATE> after time=100", "<DISPLAY>", "<DISPLAY>"}, true, "", "", 0, {0.1, 0.1}},
        ScriptCase{"TimeTooSlow", {"<IMAGE>pic.bmp", "<ANIMATE> BEFORE TIME=2000"}, false, "Invalid frame-time", "Animation speed too slow", 2, {}},
        ScriptCase{"RateZero", {"<IMAGE>pic.bmp", "<ANIMATE> RATE=0"}, false, "Invalid frame-rate", "", 2, {}},
        ScriptCase{"NegativeTimeSwitchesOff", {"<IMAGE>pic.bmp", "<ANIMATE> BEFORE TIME=-5", "<DISPLAY>"}, true, "", "", 0, {}},
        ScriptCase{"WriteBeforeDisplay", {"<IMAGE>pic.bmp", "<WRITE>too early"}, false, "Priority error", "Splash screen must first be displayed", 2, {}},
        ScriptCase{"PauseBeforeDisplay", {"<IMAGE>pic.bmp", "<PAUSE>1"}, false, "Priority error", "Splash screen must first be displayed", 2, {}},
        ScriptCase{"MissingImageFirst", {"<IMAGE>nope.jpg", "<DISPLAY>"}, false, "Syntax error", "Cannot locate source image \"nope.jpg\"", 1, {}},
        ScriptCase{"MissingImageLaterEndsQuietly", {"<IMAGE>pic.bmp", "<DISPLAY>", "<IMAGE>nope.jpg", "<PAUSE>3"}, true, "", "", 0, {}},
        ScriptCase{"UnsupportedImage", {"<IMAGE>bad.gif"}, false, "System error", "Image format not supported", 1, {}},
        ScriptCase{"RegionOutsideSource", {"<IMAGE>pic.bmp", "<DISPLAY>30,20,20,20"}, false, "Invalid clipping region", "", 2, {}},
        ScriptCase{"ZeroWidth", {"<IMAGE>pic.bmp", "<DISPLAY>0,0,0,10"}, false, "Invalid dimensions", "", 2, {}},
        ScriptCase{"NegativeShadow", {"<IMAGE>pic.bmp", "<SHADOW> DIST=-2"}, false, "Invalid offset", "", 2, {}},
        ScriptCase{"BadColour", {"<IMAGE>pic.bmp", "<TEXT> COLOR#12XY56"}, false, "Invalid color", "", 2, {}},
        ScriptCase{"BadPosition", {"<IMAGE>pic.bmp", "<STYLE> POS a,b"}, false, "Invalid text coordinates", "Not a number: a", 2, {}},
        ScriptCase{"PositionOutOfRange", {"<IMAGE>pic.bmp", "<STYLE> POS 5,40000"}, false, "Invalid text coordinates", "Out of range: 40000", 2, {}},
        ScriptCase{"RegionNumberOutOfRange", {"<IMAGE>pic.bmp", "<DISPLAY>0,0,99999,10"}, false, "Invalid clipping region", "Out of range: 99999", 2, {}},
        ScriptCase{"RegionNotANumber", {"<IMAGE>pic.bmp", "<DISPLAY>0,x,10,10"}, false, "Invalid clipping region", "Not a number: x", 2, {}},
        ScriptCase{"ShadowOutOfRange", {"<IMAGE>pic.bmp", "<SHADOW> DIST=70000"}, false, "Invalid offset", "Out of range: 70000", 2, {}},
        ScriptCase{"ShadowNotANumber", {"<IMAGE>pic.bmp", "<SHADOW> DIST=far"}, false, "Invalid offset", "Not a number: far", 2, {}},
        ScriptCase{"NegativePause", {"<IMAGE>pic.bmp", "<DISPLAY>", "<PAUSE>-1"}, false, "Invalid duration", "cannot be negative", 3, {}},
        ScriptCase{"UnknownTagsAndBlankLinesIgnored", {"<IMAGE>pic.bmp", "", "just words", "<FROB> 1", "<DISPLAY>"}, true, "", "", 0, {}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(SplashEngine, DefaultImageNameFollowsScriptName) {
  // An empty <IMAGE> tag takes the script's base name with .jpg, except !default, which takes
  // .bmp. The host records the attempt as "image <name>" even though no such image exists here.
  for (auto [script, image] : {std::pair{"intro.dtb", "intro.jpg"}, std::pair{"!default.dtb", "!default.bmp"}}) {
    FakeSplashHost host;
    host.scripts[script] = {"<IMAGE>"};
    SplashEngine engine(host);
    engine.RunScript(script, false);
    EXPECT_NE(std::find(host.calls.begin(), host.calls.end(), std::string("image ") + image), host.calls.end()) << script;
  }
}

// The same #FF0000 yields red for text but blue for the shadow, so the shadow reads its bytes in
// the reverse order.
TEST(SplashEngine, TextColourReadsRgbButShadowColourReadsBgr) {
  FakeSplashHost host;
  host.images["pic.bmp"] = RasterImage(40, 30);
  host.scripts["s.dtb"] = {"<IMAGE>pic.bmp", "<TEXT> color#FF0000 bold italic", "<SHADOW> DIST=3 COLOR#FF0000 LEFT UPPER",
                           "<OUTLINE> CENTER LOWER"};
  SplashEngine engine(host);
  ASSERT_EQ(engine.RunScript("s.dtb", false), ScriptOutcome::Finished);
  const SplashStyle& s = engine.CurrentStyle();
  EXPECT_EQ(s.colour, MakeRgb(255, 0, 0));
  EXPECT_EQ(s.shadowColour, MakeRgb(0, 0, 255));
  EXPECT_EQ(s.shadowDirection, kDirLeft | kDirUp);
  EXPECT_EQ(s.shadowDistance, 3);
  EXPECT_TRUE(s.font.bold);
  EXPECT_TRUE(s.font.italic);
  EXPECT_EQ(s.outlineDirections, kDirLeft | kDirRight | kDirDown);
  // 255 halved with integer division is 127.
  EXPECT_EQ(s.outlineColour, MakeRgb(127, 0, 0));  // text colour halved
}

TEST(SplashEngine, AClickSkipsTheRestOfTheSplash) {
  FakeSplashHost host;
  host.images["pic.bmp"] = RasterImage(40, 30);
  host.scripts["s.dtb"] = {"<IMAGE>pic.bmp", "<DISPLAY>", "<PAUSE>2", "<WRITE>later", "<PAUSE>3", "<PAUSE>4"};
  // A skip counter of 0 makes the first pause end with a click.
  host.skipAfterPauses = 0;  // clicked during the first pause
  SplashEngine engine(host);
  EXPECT_EQ(engine.RunScript("s.dtb", false), ScriptOutcome::Finished);
  // After the click, the WRITE and the later pauses do not fail the script; they are simply not
  // waited for.
  EXPECT_EQ(host.pauses, (std::vector<double>{2.0})) << "no later pause is waited for";
  // In debug mode a click steps on: every pause is still made.
  FakeSplashHost debugHost;
  debugHost.images = host.images;
  debugHost.scripts = host.scripts;
  debugHost.skipAfterPauses = 0;
  SplashEngine debugEngine(debugHost);
  // true selects debug mode, where a click only moves on to the next line.
  EXPECT_EQ(debugEngine.RunScript("s.dtb", true), ScriptOutcome::Finished);
  EXPECT_EQ(debugHost.pauses, (std::vector<double>{2.0, 3.0, 4.0}));
}

TEST(SplashEngine, ShadowWithoutColourIsQuarterOfText) {
  FakeSplashHost host;
  host.images["pic.bmp"] = RasterImage(40, 30);
  // No shadow colour is given, so each text channel is quartered: 0x80,0x40,0x20 becomes
  // 0x20,0x10,0x08. "-bold" clears bold.
  host.scripts["s.dtb"] = {"<IMAGE>pic.bmp", "<TEXT> COLOR#804020 -bold", "<SHADOW> DIST=2 RIGHT LOWER PEN=or"};
  SplashEngine engine(host);
  ASSERT_EQ(engine.RunScript("s.dtb", false), ScriptOutcome::Finished);
  EXPECT_EQ(engine.CurrentStyle().shadowColour, MakeRgb(0x20, 0x10, 0x08));
  EXPECT_EQ(engine.CurrentStyle().shadowPen, kPenOr);
  EXPECT_FALSE(engine.CurrentStyle().font.bold);
}

TEST(SplashEngine, TitlesDoNotDriftOnRepeatedDisplay) {
  FakeSplashHost host;
  // A 60 x 50 source gives a 64 x 54 display, 4 pixels larger each way.
  host.images["pic.bmp"] = RasterImage(60, 50, MakeRgb(1, 2, 3));
  host.scripts["one.dtb"] = {"<IMAGE>pic.bmp", "<DISPLAY>"};
  host.scripts["two.dtb"] = {"<IMAGE>pic.bmp", "<DISPLAY>", "<DISPLAY>", "<DISPLAY>"};
  SplashEngine a(host), b(host);
  a.RunScript("one.dtb", false);
  b.RunScript("two.dtb", false);
  // Three displays must give the same picture as one, so a title drawn by each display does not
  // accumulate or shift.
  EXPECT_EQ(a.Display(), b.Display());
  EXPECT_EQ(a.Display().Width(), 64);
  EXPECT_EQ(a.Display().Height(), 54);
}

TEST(SplashEngine, ConsecutiveWritesFormLinesAndVerticalPlacementAppliesOnce) {
  FakeSplashHost host;
  host.images["pic.bmp"] = RasterImage(100, 80);
  // The engine is reused: the second RunScript reads the replaced script lines from the same host.
  SplashEngine engine(host);
  host.scripts["s.dtb"] = {"<IMAGE>pic.bmp", "<DISPLAY>", "<STYLE> POS 10,20", "<WRITE>ab", "<WRITE>cd"};
  ASSERT_EQ(engine.RunScript("s.dtb", false), ScriptOutcome::Finished);
  // Each fake glyph line is 4 high, so y moves from 20 to 20 + 2 * 4 after two writes.
  EXPECT_EQ(engine.CurrentStyle().y, 28);  // two lines of height 4
  host.scripts["s.dtb"] = {"<IMAGE>pic.bmp", "<DISPLAY>", "<STYLE> POS 10,20 BOTTOM", "<WRITE>ab"};
  ASSERT_EQ(engine.RunScript("s.dtb", false), ScriptOutcome::Finished);
  // The BOTTOM bit is cleared once the write has used it, and the explicit y of 20 is left
  // unchanged.
  EXPECT_EQ(engine.CurrentStyle().placement & kVerticalMask, 0);
  EXPECT_EQ(engine.CurrentStyle().y, 20);
}

TEST(SplashEngine, WriteKeepsLeadingBlanks) {
  FakeSplashHost host;
  host.images["pic.bmp"] = RasterImage(100, 80);
  SplashEngine engine(host);
  // Every glyph of the fake is 2 pixels wide with its left column set: the
  // third character of "  x" starts at x + 4; without its blanks the text
  // would end at x + 2.
  host.scripts["s.dtb"] = {"<IMAGE>pic.bmp", "<DISPLAY>", "<TEXT> COLOR#00FF00 POS 10,60", "<WRITE>  x"};
  ASSERT_EQ(engine.RunScript("s.dtb", false), ScriptOutcome::Finished);
  // Pixel (14, 60) is the left column of the x glyph at 10 + 4.
  EXPECT_EQ(engine.Display().Pixel(14, 60), MakeRgb(0, 255, 0));
}

// POS sets the explicit position; a placement word in force keeps deciding
// its own axis, on the same line or an earlier one.
struct PosCase {
  // A case of placement and POS lines, with the top-left pixel where "ab" must be drawn.
  const char* label;
  std::vector<std::string> styleLines;
  // Centered x is (104 - 4) / 2 = 50 and middle y is (84 - 4) / 2 = 40. RIGHT BOTTOM gives 104 - 4
  // - 5 = 95 and 84 - 4 - 5 = 75, keeping a 5-pixel margin.
  int expectX, expectY;  // where "ab" (4 x 4) is drawn on the 104 x 84 display
};

class PosAfterPlacement : public ::testing::TestWithParam<PosCase> {};

TEST_P(PosAfterPlacement, KeepsThePlacement) {
  const PosCase& c = GetParam();
  FakeSplashHost host;
  // A black source so the green text is the only green on the display.
  host.images["pic.bmp"] = RasterImage(100, 80, MakeRgb(0, 0, 0));
  std::vector<std::string> lines = {"<IMAGE>pic.bmp", "<DISPLAY>", "<TEXT> COLOR#00FF00"};
  lines.insert(lines.end(), c.styleLines.begin(), c.styleLines.end());
  lines.push_back("<WRITE>ab");
  host.scripts["s.dtb"] = lines;
  SplashEngine engine(host);
  ASSERT_EQ(engine.RunScript("s.dtb", false), ScriptOutcome::Finished);
  EXPECT_EQ(engine.Display().Pixel(c.expectX, c.expectY), MakeRgb(0, 255, 0));
  // Green at the expected pixel but not to its left or above it pins the exact corner rather than
  // just some covered pixel.
  EXPECT_NE(engine.Display().Pixel(c.expectX - 1, c.expectY), MakeRgb(0, 255, 0));
  EXPECT_NE(engine.Display().Pixel(c.expectX, c.expectY - 1), MakeRgb(0, 255, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Splash, PosAfterPlacement,
    ::testing::Values(PosCase{"PosAlone", {"<STYLE> POS 20,60"}, 20, 60},
                      PosCase{"CenterThenPos", {"<STYLE> CENTER", "<STYLE> POS 20,60"}, 50, 60},
                      PosCase{"PosThenCenter", {"<STYLE> POS 20,60", "<STYLE> CENTER"}, 50, 60},
                      PosCase{"CenterAndPosOnOneLine", {"<STYLE> POS 20,60 CENTER"}, 50, 60},
                      PosCase{"MiddleThenPos", {"<STYLE> MIDDLE", "<STYLE> POS 20,60"}, 20, 40},
                      PosCase{"RightBottomThenPos", {"<STYLE> RIGHT BOTTOM", "<STYLE> POS 20,60"}, 95, 75}),
    [](const auto& info) { return std::string(info.param.label); });

struct PlaceCase {
  int placement;
  int expectX, expectY;
};

// Calls DrawStyledText directly on a finished display, with a hand-built style.
TEST(SplashEngine, DrawStyledTextPlacement) {
  // Display 104 x 84 (source 100 x 80), text "abcd" is 8 x 4.
  const PlaceCase cases[] = {{kPlaceLeft | kPlaceTop, 5, 5},
                             {kPlaceRight | kPlaceBottom, 104 - 8 - 5, 84 - 4 - 5},
                             {kPlaceCenter | kPlaceMiddle, 48, 40},
                             {0, 30, 33}};
  for (const auto& c : cases) {
    FakeSplashHost host;
    host.images["pic.bmp"] = RasterImage(100, 80, MakeRgb(0, 0, 0));
    host.scripts["s.dtb"] = {"<IMAGE>pic.bmp", "<DISPLAY>"};
    SplashEngine engine(host);
    ASSERT_EQ(engine.RunScript("s.dtb", false), ScriptOutcome::Finished);
    RasterImage before = engine.Display();
    SplashStyle s;
    s.placement = c.placement;
    s.x = 30;
    s.y = 33;
    s.colour = MakeRgb(0, 255, 0);
    engine.DrawStyledText("abcd", s);
    EXPECT_EQ(engine.Display().Pixel(c.expectX, c.expectY), MakeRgb(0, 255, 0)) << c.placement;
    // Only a glyph's left column is set, so the pixel right of the expected one keeps its earlier
    // value. This shows the text started exactly there.
    EXPECT_EQ(engine.Display().Pixel(c.expectX + 1, c.expectY), before.Pixel(c.expectX + 1, c.expectY)) << c.placement;
    EXPECT_EQ(engine.Display().Pixel(c.expectX - 1, c.expectY), before.Pixel(c.expectX - 1, c.expectY)) << c.placement;
  }
}

TEST(SplashChoice, NoScriptsAndNoDefaultShowsNothing) {
  FakeSplashHost host;
  SplashEngine engine(host);
  // An empty request with no scripts returns "" and makes no host call and no message.
  EXPECT_EQ(engine.RunSplash("", SplashMode::Normal), "");
  EXPECT_TRUE(host.calls.empty());
  EXPECT_TRUE(host.messages.empty());
}

TEST(SplashChoice, DefaultScriptIsOnlyAFallback) {
  FakeSplashHost host;
  host.images["pic.bmp"] = RasterImage(10, 10);
  host.scripts["!default.dtb"] = {"<IMAGE>pic.bmp", "<DISPLAY>"};
  SplashEngine engine(host);
  EXPECT_EQ(engine.RunSplash("", SplashMode::Normal), "!default.dtb");
  host.scripts["b.dtb"] = {"<IMAGE>pic.bmp", "<DISPLAY>"};
  // Once another script exists, !default.dtb is no longer chosen.
  EXPECT_EQ(engine.RunSplash("", SplashMode::Normal), "b.dtb");
}

TEST(SplashChoice, MissingRequestFallsBackToRandom) {
  FakeSplashHost host;
  host.images["pic.bmp"] = RasterImage(10, 10);
  host.scripts["a.dtb"] = {"<IMAGE>pic.bmp", "<DISPLAY>"};
  host.scripts["b.dtb"] = {"<IMAGE>pic.bmp", "<DISPLAY>"};
  // The host's random choice of 1 leads to b.dtb, the second of the two names.
  host.nextRandom = 1;
  SplashEngine engine(host);
  EXPECT_EQ(engine.RunSplash("gone.dtb", SplashMode::Normal), "b.dtb");
  ASSERT_EQ(host.messages.size(), 1u);
  // Messages are "title|text"; a missing request is reported once and another script plays.
  EXPECT_EQ(host.messages[0], "Quarsel Modwright|Could not locate gone.dtb to use.");
}

// Script names are UTF-8 file names; messages are Windows-1252 text.
TEST(SplashChoice, AMissingRequestIsNamedWithItsLetters) {
  FakeSplashHost host;
  host.images["pic.bmp"] = RasterImage(10, 10);
  host.scripts["a.dtb"] = {"<IMAGE>pic.bmp", "<DISPLAY>"};
  SplashEngine engine(host);
  // The two UTF-8 bytes C3 A9 must appear in the message as the single byte E9.
  EXPECT_EQ(engine.RunSplash("caf\xC3\xA9.dtb", SplashMode::Normal), "a.dtb");
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0], "Quarsel Modwright|Could not locate caf\xE9.dtb to use.");
}

TEST(SplashChoice, BrokenRequestIsDroppedAndAnotherPlays) {
  FakeSplashHost host;
  host.images["pic.bmp"] = RasterImage(10, 10);
  host.scripts["a.dtb"] = {"<IMAGE>pic.bmp", "<PAUSE>1"};
  host.scripts["b.dtb"] = {"<IMAGE>pic.bmp", "<DISPLAY>"};
  SplashEngine engine(host);
  // a.dtb pauses before any display, so it fails with a priority error and b.dtb plays instead.
  EXPECT_EQ(engine.RunSplash("a.dtb", SplashMode::Normal), "b.dtb");
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0], "Priority error|Cannot process requested \"a.dtb\".  Choosing another script....");
}

// No images exist, so a.dtb fails on its missing image and !default.dtb fails on its first line.
// Only the last failure is reported, with file, line and error on three lines.
TEST(SplashChoice, EveryScriptBrokenEndsWithScriptErrorMessage) {
  FakeSplashHost host;
  host.scripts["a.dtb"] = {"<IMAGE>pic.bmp"};
  host.scripts["!default.dtb"] = {"<DISPLAY>"};
  SplashEngine engine(host);
  EXPECT_EQ(engine.RunSplash("", SplashMode::Normal), "");
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0],
            "Splash Script Error|QLMW encountered a script error - script file: \"!default.dtb\"\n"
            "Line 1: <DISPLAY>\nSyntax error:  !default.dtb cannot be recognized as a script DTB");
}

// In debug mode the blank line is skipped but still counted, so <DISPLAY> is "Line #3". One click
// is awaited per non-empty line and one after the final report, which makes three.
TEST(SplashDebug, StepsThroughEveryLineAndReportsSuccess) {
  FakeSplashHost host;
  host.images["pic.bmp"] = RasterImage(50, 50);
  host.scripts["t.dtb"] = {"<IMAGE>pic.bmp", "", "<DISPLAY>"};
  SplashEngine engine(host);
  EXPECT_EQ(engine.RunSplash("t.dtb", SplashMode::Debug), "t.dtb");
  ASSERT_EQ(host.debugTexts.size(), 3u);  // two non-empty lines and the final report
  EXPECT_EQ(host.debugTexts[1][0].text, "Line #3:  ");
  EXPECT_EQ(host.debugTexts[1][1].text, "<DISPLAY>");
  EXPECT_EQ(host.debugTexts[1][1].colour, MakeRgb(0, 0, 255));
  EXPECT_EQ(host.debugTexts[2][0].text, "Script successful.  ");
  EXPECT_EQ(host.debugTexts[2][1].text, "Click any button to exit...");
  EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "click"), 3);
}

TEST(SplashDebug, ScriptDisplaySizesTheAreaAfterTheIntro) {
  FakeSplashHost host;
  host.images["pic.bmp"] = RasterImage(600, 300);
  host.scripts["t.dtb"] = {"<IMAGE>pic.bmp", "<DISPLAY>"};
  SplashEngine engine(host);
  ASSERT_EQ(engine.RunScript("t.dtb", true), ScriptOutcome::Finished);
  // The script's 600 x 300 picture sets the display to 604 x 304, the same 4-pixel growth as in
  // normal mode.
  EXPECT_EQ(engine.Display().Width(), 604);
  EXPECT_EQ(engine.Display().Height(), 304);
  // Two "init " calls: one for the debug intro, then one when the script's display sizes the area.
  EXPECT_EQ(std::count_if(host.calls.begin(), host.calls.end(), [](const std::string& c) { return c.rfind("init ", 0) == 0; }), 2);
}

TEST(SplashDebug, ErrorShowsThreeLineMessageWithoutFallback) {
  FakeSplashHost host;
  host.images["pic.bmp"] = RasterImage(50, 50);
  host.scripts["t.dtb"] = {"<IMAGE>pic.bmp", "<DISPLAY>", "<PAUSE> 12"};
  host.scripts["ok.dtb"] = {"<IMAGE>pic.bmp", "<DISPLAY>"};
  SplashEngine engine(host);
  // In debug mode a failing request returns "" instead of falling back to ok.dtb.
  EXPECT_EQ(engine.RunSplash("t.dtb", SplashMode::Debug), "");
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.messages[0],
            "Splash Script Error|QLMW encountered a script error - script file: \"t.dtb\"\n"
            "Line 3: <PAUSE> 12\nInvalid duration:  A pause cannot be longer than 10 seconds");
}

// Which scripts are offered and played: the picker comes when the command
// line asked for one without a name, and again in debug mode after a
// requested script could not be found.
struct ChoiceCase {
  // One RunSplash call with a request, a mode, and whether an unnamed request opens the picker.
  // picked is what the host's picker returns, with "" for a cancel; picks counts the "pick" calls.
  const char* label;
  std::string requested;
  SplashMode mode;
  bool pickWhenUnnamed;
  std::string picked;
  std::string played;
  int picks;
  std::vector<std::string> messages;
};

class SplashPicker : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(SplashPicker, OffersAndPlays) {
  const ChoiceCase& c = GetParam();
  FakeSplashHost host;
  host.images["pic.bmp"] = RasterImage(10, 10);
  host.scripts["ok.dtb"] = {"<IMAGE>pic.bmp", "<DISPLAY>"};
  host.scripts["other.dtb"] = {"<IMAGE>pic.bmp", "<DISPLAY>"};
  host.picked = c.picked;
  SplashEngine engine(host);
  EXPECT_EQ(engine.RunSplash(c.requested, c.mode, c.pickWhenUnnamed), c.played);
  EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "pick"), c.picks);
  EXPECT_EQ(host.messages, c.messages);
}

INSTANTIATE_TEST_SUITE_P(
    Splash, SplashPicker,
    ::testing::Values(
        ChoiceCase{"DebugMissingThenPicked", "gone.dtb", SplashMode::Debug, false, "other.dtb", "other.dtb", 1,
                   {"Quarsel Modwright|Could not locate gone.dtb to use."}},
        ChoiceCase{"DebugMissingThenCancelled", "gone.dtb", SplashMode::Debug, false, "", "", 1,
                   {"Quarsel Modwright|Could not locate gone.dtb to use."}},
        ChoiceCase{"DebugNamedPlaysWithoutPicker", "other.dtb", SplashMode::Debug, false, "ok.dtb", "other.dtb", 0, {}},
        ChoiceCase{"DebugUnnamedPicksOnce", "", SplashMode::Debug, false, "other.dtb", "other.dtb", 1, {}},
        ChoiceCase{"ScriptOptionUnnamedPicks", "", SplashMode::Normal, true, "other.dtb", "other.dtb", 1, {}},
        ChoiceCase{"NormalUnnamedChoosesWithoutPicker", "", SplashMode::Normal, false, "other.dtb", "ok.dtb", 0, {}},
        ChoiceCase{"NormalMissingFallsBackWithoutPicker", "gone.dtb", SplashMode::Normal, false, "other.dtb", "ok.dtb", 0,
                   {"Quarsel Modwright|Could not locate gone.dtb to use."}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(SplashDebug, PickerCancelledPlaysNothing) {
  FakeSplashHost host;
  host.scripts["a.dtb"] = {"<IMAGE>pic.bmp"};
  SplashEngine engine(host);
  EXPECT_EQ(engine.RunSplash("", SplashMode::Debug), "");
  // A cancelled picker ends everything: "pick" is the only host call, so a.dtb is never run.
  EXPECT_EQ(host.calls, std::vector<std::string>{"pick"});
}

}  // namespace
}  // namespace qlmw
