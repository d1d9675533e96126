#include "shell/AutoSaveSchedule.h"

#include <gtest/gtest.h>

namespace qlmw {
namespace {

constexpr std::int64_t kSec = 1000;

// Runs the 5-second checks from `from` up to `to` and returns the time of
// the first Save (or -1).
std::int64_t FirstSave(AutoSaveSchedule& s, std::int64_t from, std::int64_t to, double delay,
                       bool hasFile = true, bool readOnly = false) {
  for (std::int64_t t = from; t <= to; t += 5 * kSec) {
    if (s.Check(t, delay, hasFile, readOnly) == AutoSaveAction::Save) return t;
  }
  return -1;
}

TEST(AutoSaveSchedule, SavesDelayAfterFirstEdit) {
  AutoSaveSchedule s;
  EXPECT_TRUE(s.MarkChanged(0, 300));
  EXPECT_FALSE(s.MarkChanged(40 * kSec, 300));  // second edit within a minute
  EXPECT_EQ(FirstSave(s, 5 * kSec, 600 * kSec, 300), 300 * kSec);
  EXPECT_FALSE(s.Armed());
  EXPECT_EQ(s.Check(605 * kSec, 300, true, false), AutoSaveAction::Idle);
}

TEST(AutoSaveSchedule, NeverWithinTenSecondsOfAnEdit) {
  AutoSaveSchedule s;
  s.MarkChanged(0, 300);
  s.MarkChanged(297 * kSec, 300);
  std::int64_t saved = FirstSave(s, 5 * kSec, 600 * kSec, 300);
  EXPECT_GE(saved, 307 * kSec);
  EXPECT_LE(saved, 312 * kSec);
}

TEST(AutoSaveSchedule, ChecksAtOddTimesStillRespectQuietPeriod) {
  // The checks do not line up with the edits: a count of ticks would save
  // too early, the deadline does not.
  AutoSaveSchedule s;
  s.MarkChanged(0, 60);
  s.MarkChanged(59 * kSec + 900, 60);
  for (std::int64_t t = 1234; t < 69 * kSec + 900; t += 5 * kSec) {
    EXPECT_NE(s.Check(t, 60, true, false), AutoSaveAction::Save) << t;
  }
  EXPECT_EQ(s.Check(69 * kSec + 900, 60, true, false), AutoSaveAction::Save);
}

TEST(AutoSaveSchedule, LoweredDelayTakesEffect) {
  AutoSaveSchedule s;
  s.MarkChanged(0, 600);
  EXPECT_EQ(FirstSave(s, 20 * kSec, 900 * kSec, 60), 80 * kSec);
}

TEST(AutoSaveSchedule, OffReadOnlyAndNoFile) {
  AutoSaveSchedule off;
  off.MarkChanged(0, 0);
  EXPECT_EQ(FirstSave(off, 0, 3600 * kSec, 0), -1);
  EXPECT_TRUE(off.Armed());

  AutoSaveSchedule ro;
  ro.MarkChanged(0, 60);
  EXPECT_EQ(FirstSave(ro, 0, 3600 * kSec, 60, true, true), -1);
  EXPECT_TRUE(ro.Armed());  // keeps waiting for the file to become writable
  EXPECT_EQ(ro.Check(3700 * kSec, 60, true, false), AutoSaveAction::Save);

  AutoSaveSchedule untitled;
  untitled.MarkChanged(0, 60);
  EXPECT_EQ(untitled.Check(30 * kSec, 60, false, false), AutoSaveAction::Wait);
  EXPECT_EQ(untitled.Check(60 * kSec, 60, false, false), AutoSaveAction::Stop);
  EXPECT_FALSE(untitled.Armed());
}

TEST(AutoSaveSchedule, RearmsAfterSaveAndDisarm) {
  AutoSaveSchedule s;
  s.MarkChanged(0, 60);
  ASSERT_EQ(s.Check(60 * kSec, 60, true, false), AutoSaveAction::Save);
  EXPECT_TRUE(s.MarkChanged(100 * kSec, 60));
  EXPECT_EQ(s.RemainingMs(100 * kSec), 60 * kSec);
  s.Disarm();
  EXPECT_EQ(s.Check(500 * kSec, 60, true, false), AutoSaveAction::Idle);
}

}  // namespace
}  // namespace qlmw
