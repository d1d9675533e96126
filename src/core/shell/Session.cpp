/*
 * Small Session members that tie user.cfg writing, the activity log and editor opening to the
 * session's own state.
 */
#include "shell/Session.h"

#include "base/Log.h"
#include "base/LogValue.h"
#include "shell/ActivityLog.h"

namespace qlmw {

// The start window written comes from the session's current config, not from newConfig.
bool Session::SaveConfig(const UserConfig& newConfig, std::string* error) const {
  return WriteUserConfig(programFolder, newConfig, config.loadWindow, settings, error);
}

bool Session::SaveNow() const {
  std::string error;
  if (SaveConfig(config, &error)) return true;
  LogLine("{\\cf12 Unable to save user.cfg: " + LogValue(error) + "}");
  return false;
}

void Session::ApplyConfig() {
  if (log) log->SetEnabled(config.keepLog);
}

EditorWindow* Session::OpenEditor(int code) {
  return qlmw::OpenEditor(windows, nullptr, code, settings.lastWindow);
}

Session& CurrentSession() {
  // A function-local static is built on the first call and shared by every later caller.
  static Session session;
  return session;
}

}  // namespace qlmw
