// The file watcher's texts and its cell menu.

#include <gtest/gtest.h>

#include "model/ItemOps.h"
#include "projectfiles/FileWatcherView.h"
#include "support/FakeAutosave.h"
#include "support/FakeClock.h"

namespace qlmw {
namespace {

using StepClock = test::FakeClock;
using test::FakeAutosave;

// Seconds since midnight, the unit every stamp and clock value here uses.
constexpr int kReset = 9 * 3600 + 5 * 60 + 7;  // 09:05:07

// SetUp stamps the reset time at kReset, which the view shows as fileStamp. It then moves the
// clock on by an hour and a minute, so "now" differs from every existing stamp.
struct WatcherFixture : ::testing::Test {
  Project project;
  StepClock clock;
  FakeAutosave autosave;
  void SetUp() override {
    clock.seconds = kReset;
    MarkChanged(project, 0, -1, clock);
    clock.seconds = kReset + 3600 + 61;  // 10:06:08
  }
  WatcherView View() { return MakeWatcherView(project.Stamps, clock.seconds, &autosave); }
};

// With no edit since the reset, each of the kChangeAreas rows shows "-----" twice and is not
// marked changed, and the clock shows hours and minutes only.
TEST_F(WatcherFixture, AfterASaveEveryAreaShowsNoTimeInBlack) {
  const WatcherView v = View();
  EXPECT_EQ(v.clock, "10:06");
  EXPECT_EQ(v.fileStamp, "09:05:07");
  EXPECT_EQ(v.autoSaveIn, "-----");
  const char* names[] = {"Last Edit:", "Weapons", "Sensors", "ECMs", "Repairs", "Trucks", "Commanders", "Structures",
                         "Chassis", "Propulsions", "Functions", "Units", "Topics", "Res.Messages", "Features",
                         "Warheads", "Terrain"};
  for (int a = 0; a < kChangeAreas; ++a) {
    EXPECT_EQ(v.rows[static_cast<std::size_t>(a)], (WatcherRow{names[a], "-----", "-----", false})) << a;
  }
}

// Marking area 7 with kind 2 sets both its times and those of row 0, colours both names and starts
// the autosave countdown.
TEST_F(WatcherFixture, AnEditShowsItsTimesAndColoursTheName) {
  MarkChanged(project, 7, 2, clock, &autosave);
  clock.seconds += 1;
  const WatcherView v = View();
  EXPECT_EQ(v.rows[7], (WatcherRow{"Structures", "10:06:08", "10:06:08", true}));
  EXPECT_EQ(v.rows[0], (WatcherRow{"Last Edit:", "10:06:08", "10:06:08", true}));
  EXPECT_EQ(v.rows[1].minor, "-----");
  EXPECT_EQ(v.autoSaveIn, "05:00");
}

struct CountdownCase {
  bool running;
  double left;
  double delay;
  const char* shown;
};

class Countdown : public ::testing::TestWithParam<CountdownCase> {};

// The countdown is shown as minutes:seconds, rounded up (0.2 gives 00:01), with minutes not
// wrapped at 60 (4000 gives 66:40). A stopped autosave or a zero delay shows "-----".
TEST_P(Countdown, AutoSaveText) {
  FakeAutosave a;
  a.running = GetParam().running;
  a.left = GetParam().left;
  a.delay = GetParam().delay;
  EXPECT_EQ(MakeWatcherView({}, 0, &a).autoSaveIn, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, Countdown,
                         ::testing::Values(CountdownCase{true, 65, 300, "01:05"}, CountdownCase{true, 0.2, 300, "00:01"},
                                           CountdownCase{true, 0, 300, "00:00"},
                                           CountdownCase{true, 4000, 5000, "66:40"},
                                           CountdownCase{false, 65, 300, "-----"},
                                           CountdownCase{true, 65, 0, "-----"}));

// Times are seconds of the day, so 86399 shows as 23:59:59. A minor stamp later than ResetTime
// marks the row changed.
TEST(WatcherView, NoAutosaveAndTimesAroundMidnight) {
  ChangeStamps st;
  st.ResetTime = 0;
  st.Minor[3] = 86399;
  const WatcherView v = MakeWatcherView(st, 59, nullptr);
  EXPECT_EQ(v.autoSaveIn, "-----");
  EXPECT_EQ(v.clock, "00:00");
  EXPECT_EQ(v.fileStamp, "00:00:00");
  EXPECT_EQ(v.rows[3].minor, "23:59:59");
  EXPECT_TRUE(v.rows[3].changed);
}

// A menu entry on a cell and the stamps of the area it leaves.
struct ActionCase {
  const char* what;
  StampCell cell;
  WatcherAction action;
  bool minorSet;     // the area's minor time is "now" afterwards
  bool majorSet;     // its major time is "now"
  bool armed;        // the autosave started
};

class WatcherActions : public WatcherFixture, public ::testing::WithParamInterface<ActionCase> {};

// The action tells which stamps change. ApplyTweak sets only the minor time, and ApplyMajorChange
// sets both. SwitchOn sets the minor time, and the major one too when used on the major cell.
// SwitchOff puts the minor time back to the reset time, and on the major cell the major time as
// well. Every action except SwitchOff starts the autosave.
TEST_P(WatcherActions, ChangeTheAreaAsTheMenuSays) {
  const ActionCase& c = GetParam();
  // Area 4 starts with both times set an hour ago.
  const int before = clock.seconds;
  MarkChanged(project, 4, 2, clock);
  clock.seconds += 3600;
  ApplyWatcherAction(project, 4, c.cell, c.action, clock, &autosave);
  const ChangeStamps& st = project.Stamps;
  const int reset = st.ResetTime;
  // The expected value is now if set, the reset time if switched off, and otherwise the stamp from
  // an hour before.
  EXPECT_EQ(st.Minor[4], c.minorSet ? clock.seconds : (c.action == WatcherAction::SwitchOff ? reset : before)) << c.what;
  const bool majorOff = c.action == WatcherAction::SwitchOff && c.cell == StampCell::Major;
  EXPECT_EQ(st.Major[4], c.majorSet ? clock.seconds : (majorOff ? reset : before)) << c.what;
  EXPECT_EQ(autosave.running, c.armed) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WatcherActions,
    ::testing::Values(ActionCase{"tweak", StampCell::Major, WatcherAction::ApplyTweak, true, false, true},
                      ActionCase{"major", StampCell::Minor, WatcherAction::ApplyMajorChange, true, true, true},
                      ActionCase{"on minor", StampCell::Minor, WatcherAction::SwitchOn, true, false, true},
                      ActionCase{"on major", StampCell::Major, WatcherAction::SwitchOn, true, true, true},
                      ActionCase{"off minor", StampCell::Minor, WatcherAction::SwitchOff, false, false, false},
                      ActionCase{"off major", StampCell::Major, WatcherAction::SwitchOff, false, false, false}),
    [](const auto& info) {
      // Spaces become underscores so "off major" is a valid test name.
      std::string n = info.param.what;
      for (char& ch : n) ch = ch == ' ' ? '_' : ch;
      return n;
    });

// ClearAllChanges sets ResetTime to now so no row counts as changed, whichever area it is given.
// An area of 17 then changes nothing.
TEST_F(WatcherFixture, ClearAllChangesResetsEveryStampToNow) {
  MarkChanged(project, 4, 2, clock);
  clock.seconds += 10;
  ApplyWatcherAction(project, 9, StampCell::Minor, WatcherAction::ClearAllChanges, clock, &autosave);
  EXPECT_EQ(project.Stamps.ResetTime, clock.seconds);
  const WatcherView v = View();
  for (const auto& row : v.rows) EXPECT_FALSE(row.changed) << row.name;
  ApplyWatcherAction(project, 17, StampCell::Minor, WatcherAction::ApplyTweak, clock, &autosave);
  EXPECT_EQ(View().rows[0].minor, "-----") << "an area outside 0..16 changes nothing";
}

}  // namespace
}  // namespace qlmw
