#include "shell/Session.h"

namespace qlmw {

bool Session::SaveConfig(const UserConfig& newConfig, std::string* error) const {
  return WriteUserConfig(programFolder, newConfig, config.loadWindow, settings, error);
}

EditorWindow* Session::OpenEditor(int code) {
  return qlmw::OpenEditor(windows, nullptr, code, settings.lastWindow);
}

Session& CurrentSession() {
  static Session session;
  return session;
}

}  // namespace qlmw
