#pragma once
// One running program per program folder: the settings, the recent files
// and the activity log live there, and a second program would take the
// first one's log for the trace of a crash and delete it.  The lock is a
// file the running program holds open; the system lets go of it when the
// program ends, also when it is killed, so a crash leaves no false lock.

#include <filesystem>

#include "base/NativeFile.h"

namespace qlmw {

class InstanceLock {
 public:
  enum class Result {
    Taken,    // this program holds the folder now
    Running,  // another program holds it
    NoLock,   // the folder takes no lock file (read-only): nothing to guard
  };

  InstanceLock() = default;
  ~InstanceLock() { Release(); }
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // Takes the lock of a program folder.
  Result Take(const std::filesystem::path& programFolder);
  bool Held() const { return file_.IsOpen(); }
  // Lets go of the lock and removes its file.
  void Release();

  // The lock file's name in the program folder.
  static constexpr const char* kFileName = "QLMW.lock";

 private:
  NativeFile file_;
  std::filesystem::path path_;
};

}  // namespace qlmw
