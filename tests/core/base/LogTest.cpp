/*
 * Checks the global log sink. With none installed, lines and flushes are dropped. A CaptureLogSink
 * installs itself while alive and records each line, its flush flag and the flush count, and an
 * inner capture hands the sink back to the outer one when it ends.
 */
#include "base/Log.h"

#include <gtest/gtest.h>

#include "base/CaptureLogSink.h"

namespace qlmw {
namespace {

TEST(Log, DroppedWithoutSinkAndCapturedWithOne) {
  ASSERT_EQ(GetLogSink(), nullptr);
  LogLine("nowhere");  // must not crash
  FlushLog();
  {
    CaptureLogSink capture;
    LogLine("Module1.Main[");
    LogLine("* done", true);
    FlushLog();
    EXPECT_EQ(capture.lines, (std::vector<std::string>{"Module1.Main[", "* done"}));
    EXPECT_EQ(capture.flushed, (std::vector<bool>{false, true}));
    EXPECT_EQ(capture.flushes, 1);
    {
      CaptureLogSink inner;
      LogLine("inner");
      EXPECT_EQ(inner.lines.size(), 1u);
    }
    LogLine("back");
    EXPECT_EQ(capture.lines.back(), "back");
  }
  EXPECT_EQ(GetLogSink(), nullptr);
}

}  // namespace
}  // namespace qlmw
