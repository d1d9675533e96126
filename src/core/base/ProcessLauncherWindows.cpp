// SystemProcessLauncher on Windows: CreateProcessW with a quoted command
// line, never through cmd.exe.
#ifdef _WIN32

#include <windows.h>

#include "base/NativePath.h"
#include "base/SystemInterfaces.h"
#include "base/Utf16.h"
#include "base/WindowsCommandLine.h"
#include "base/WindowsError.h"

namespace qlmw {

// Holds the process handles still to be checked, the handle of the latest child, and that child's
// outcome once collected.
struct SystemProcessLauncher::Children {
  std::vector<HANDLE> running;
  HANDLE last = nullptr;
  std::optional<ProcessEnd> lastEnd;

  void Reap() {
    std::vector<HANDLE> still;
    for (HANDLE h : running) {
      // A zero timeout only polls; a child still running stays in the list.
      if (::WaitForSingleObject(h, 0) != WAIT_OBJECT_0) {
        still.push_back(h);
        continue;
      }
      if (h == last) {
        DWORD code = 0;
        ::GetExitCodeProcess(h, &code);
        lastEnd = ProcessEnd{static_cast<int>(code), 0};
        // After the latest child is collected, last is cleared so Finished stops polling for it.
        last = nullptr;
      }
      ::CloseHandle(h);
    }
    running.swap(still);
  }
};

SystemProcessLauncher::SystemProcessLauncher() : children_(std::make_unique<Children>()) {}

SystemProcessLauncher::~SystemProcessLauncher() {
  // Children may go on running; only the handles are let go.
  for (HANDLE h : children_->running) ::CloseHandle(h);
}

std::optional<ProcessEnd> SystemProcessLauncher::Finished() {
  // Polls only while the latest child's outcome is unknown and its handle is still held.
  if (!children_->lastEnd && children_->last) children_->Reap();
  return children_->lastEnd;
}

bool SystemProcessLauncher::Start(const std::filesystem::path& program, const std::vector<std::string>& args,
                                  const std::filesystem::path& workDir, std::string* error) {
  children_->Reap();
  // WindowsCommandLine builds the quoted command line and gives nothing when an argument cannot be
  // quoted.
  std::optional<std::string> line = WindowsCommandLine(Utf8Path(program), args);
  if (!line) {
    if (error) *error = "Cannot start " + DisplayPath(program) + ": an argument cannot be passed on";
    return false;
  }
  std::wstring wide = Utf8ToWide(*line);
  wide.push_back(L'\0');  // CreateProcessW may write into the line
  STARTUPINFOW si{};
  si.cb = sizeof si;
  PROCESS_INFORMATION pi{};
  // Naming the program directly means the file is not searched for. FALSE keeps this process's
  // handles out of the child, and CREATE_NO_WINDOW starts it without a console window.
  if (!::CreateProcessW(program.c_str(), wide.data(), nullptr, nullptr, FALSE,
                        CREATE_NO_WINDOW | CREATE_UNICODE_ENVIRONMENT, nullptr,
                        workDir.empty() ? nullptr : workDir.c_str(), &si, &pi)) {
    if (error) *error = "Cannot start " + DisplayPath(program) + ": " + LastWindowsError().message();
    return false;
  }
  ::CloseHandle(pi.hThread);
  // The process handle is kept open so the exit code can still be read after the child ends.
  children_->running.push_back(pi.hProcess);
  children_->last = pi.hProcess;
  children_->lastEnd.reset();
  return true;
}

}  // namespace qlmw

#endif  // _WIN32
