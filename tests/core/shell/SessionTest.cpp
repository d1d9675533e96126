// What the session does at once when settings change: the activity log
// follows "Keep Log File", and user.cfg is written when asked.

#include "shell/Session.h"

#include <gtest/gtest.h>

#include "base/AtomicFile.h"
#include "base/Log.h"
#include "base/TempDir.h"
#include "shell/ActivityLog.h"

namespace qlmw {
namespace {

// Reads a whole file into a string, ignoring whether the read succeeded.
std::string Read(const std::filesystem::path& p) {
  std::string s;
  ReadFileBytes(p, s);
  return s;
}

TEST(Session, KeepLogTakesEffectAtOnce) {
  TempDir dir;
  ActivityLog log(ActivityLog::PathIn(dir.path()));
  // The log becomes the global sink so LogLine reaches it. It is reset to null before the local
  // log goes away.
  SetLogSink(&log);
  Session session;
  session.programFolder = dir.path();
  session.log = &log;
  log.SetEnabled(true);

  // ApplyConfig carries keepLog over to the log at once, without a restart.
  session.config.keepLog = false;
  session.ApplyConfig();
  EXPECT_FALSE(log.Enabled());
  LogLine("* while off", true);
  session.config.keepLog = true;
  session.ApplyConfig();
  EXPECT_TRUE(log.Enabled());
  LogLine("* while on", true);
  // The file is read before the sink is removed. Only the line logged while the log was enabled
  // may appear.
  const std::string text = Read(log.File());
  SetLogSink(nullptr);
  EXPECT_EQ(text.find("while off"), std::string::npos);
  EXPECT_NE(text.find("while on"), std::string::npos);
}

TEST(Session, SaveNowWritesTheRecentFiles) {
  TempDir dir;
  Session session;
  session.programFolder = dir.path();
  // SaveNow writes user.cfg into the program folder, with MaxFiles directly followed by File1 and
  // CR LF line ends.
  session.config.maxFiles = 4;
  AddRecentFile(session.settings, "/p/a.wew");
  ASSERT_TRUE(session.SaveNow());
  const std::string text = Read(dir.path() / "user.cfg");
  EXPECT_NE(text.find("MaxFiles=4\r\nFile1=/p/a.wew\r\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace qlmw
