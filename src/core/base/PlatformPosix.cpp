// Platform services on POSIX systems.
#ifndef _WIN32

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "base/Platform.h"

namespace qlmw {

std::optional<std::string> EnvironmentValue(const char* name) {
  const char* v = std::getenv(name);
  // A variable set to the empty string counts as unset.
  if (!v || !*v) return std::nullopt;
  return std::string(v);
}

bool IsWritableFolder(const std::filesystem::path& folder) {
  // Creating an entry needs both write and search permission on the folder; access checks the real
  // user.
  return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

bool IsProgramFile(const std::filesystem::path& file) {
  std::error_code ec;
  // status follows links. A missing file gives an error, so it is not a program file; only the
  // owner's execute bit is checked.
  auto perms = std::filesystem::status(file, ec).permissions();
  return !ec && (perms & std::filesystem::perms::owner_exec) != std::filesystem::perms::none;
}

std::optional<std::string> NameOnDisk(const std::filesystem::path& entry) {
  std::error_code ec;
  // symlink_status lets a dangling link count as existing. With case-sensitive names, the stored
  // name is the given one.
  if (!std::filesystem::exists(std::filesystem::symlink_status(entry, ec))) return std::nullopt;
  return entry.filename().string();
}

std::filesystem::path RunningProgram(const char* argv0) {
  std::error_code ec;
  // /proc/self/exe is a link to the running file where the system provides it; otherwise argv0 is
  // made absolute against the current folder.
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) self = std::filesystem::absolute(argv0, ec);
  return self;
}

std::vector<std::string> CommandArguments(int argc, char** argv) {
  if (argc < 1) return {};
  // The arguments are already bytes, passed on unchanged after the program name.
  return std::vector<std::string>(argv + 1, argv + argc);
}

void UseUtf8Console() {}

std::filesystem::path CreateTemporaryFolder(const std::string& prefix) {
  std::error_code ec;
  std::string templ = (std::filesystem::temp_directory_path(ec) / (prefix + "XXXXXX")).string();
  // mkdtemp replaces the trailing "XXXXXX" in place and creates the folder, so templ then holds
  // the new name.
  if (ec || ::mkdtemp(templ.data()) == nullptr) return {};
  return templ;
}

void KillThisProcessNow() {
  // A group leader takes its children with it; any other process goes
  // alone, so a stray setting never reaches a shell's job.
  if (::getpgrp() == ::getpid()) ::kill(0, SIGKILL);
  ::raise(SIGKILL);
  // Reached only if SIGKILL did not end the process.
  std::abort();
}

std::tm LocalTime(std::time_t t) {
  std::tm tm{};
  ::localtime_r(&t, &tm);
  return tm;
}

}  // namespace qlmw

#endif  // !_WIN32
