// Platform services on Windows.
#ifdef _WIN32

#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <cwctype>
#include <random>
#include <system_error>

#include "base/Platform.h"
#include "base/Utf16.h"

namespace qlmw {

std::optional<std::string> EnvironmentValue(const char* name) {
  std::wstring wide = Utf8ToWide(name);
  // With no buffer, the call returns the size needed including the terminating null, so 0 (unset)
  // and 1 (empty) both give nothing.
  DWORD n = ::GetEnvironmentVariableW(wide.c_str(), nullptr, 0);
  if (n <= 1) return std::nullopt;
  std::wstring value(n, L'\0');
  // With a buffer, the call returns the length without the null, which trims the string.
  n = ::GetEnvironmentVariableW(wide.c_str(), value.data(), n);
  value.resize(n);
  if (value.empty()) return std::nullopt;
  return WideToUtf8(value);
}

bool IsWritableFolder(const std::filesystem::path& folder) {
  // Access rules decide, not attributes: try it.
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) return false;
  std::wstring probe = (folder / L".qlmw-write-probe").wstring();
  for (int i = 0; i < 8; ++i) {
    // The process id and counter keep probes of concurrent processes apart. CREATE_NEW fails with
    // ERROR_FILE_EXISTS on a taken name, so up to 8 names are tried.
    std::wstring name = probe + std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(i);
    HANDLE h = ::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
      ::CloseHandle(h);
      return true;
    }
    // Any other error, such as access denied, means the folder is not writable.
    if (::GetLastError() != ERROR_FILE_EXISTS) return false;
  }
  return false;
}

bool IsProgramFile(const std::filesystem::path& file) {
  std::wstring ext = file.extension().wstring();
  // Lowercasing first makes ".EXE" and ".Bat" match too.
  for (auto& c : ext) c = static_cast<wchar_t>(::towlower(c));
  return ext == L".exe" || ext == L".dll" || ext == L".com" || ext == L".bat" || ext == L".cmd";
}

std::optional<std::string> NameOnDisk(const std::filesystem::path& entry) {
  WIN32_FIND_DATAW found{};
  HANDLE h = ::FindFirstFileW(entry.c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return std::nullopt;
  ::FindClose(h);
  // cFileName holds the name with the letter case it has on disk.
  return WideToUtf8(found.cFileName);
}

std::filesystem::path RunningProgram(const char* argv0) {
  std::wstring buffer(MAX_PATH, L'\0');
  while (true) {
    DWORD n = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) break;
    // When the name does not fit, the call fills the whole buffer, so n equal to the size means
    // doubling and trying again.
    if (n < buffer.size()) {
      buffer.resize(n);
      return std::filesystem::path(buffer);
    }
    buffer.resize(buffer.size() * 2);
  }
  std::error_code ec;
  return std::filesystem::absolute(argv0 ? argv0 : "", ec);
}

std::vector<std::string> CommandArguments(int, char**) {
  std::vector<std::string> args;
  int count = 0;
  // argv is ignored; the wide command line is split again, and entry 0, the program name, is
  // skipped.
  LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (!wide) return args;
  for (int i = 1; i < count; ++i) args.push_back(WideToUtf8(wide[i]));
  ::LocalFree(wide);
  return args;
}

namespace {
// Holds the console's own output code page once it has been switched; 0 means it has not been
// switched.
UINT g_consoleCodePage = 0;
void RestoreConsoleCodePage() { ::SetConsoleOutputCP(g_consoleCodePage); }
}  // namespace

void UseUtf8Console() {
  // Output to a file or a pipe is bytes as written; only a console decodes.
  if (g_consoleCodePage != 0) return;
  const UINT current = ::GetConsoleOutputCP();
  if (current == 0 || current == CP_UTF8) return;  // no console, or UTF-8 already
  if (!::SetConsoleOutputCP(CP_UTF8)) return;
  g_consoleCodePage = current;
  // std::atexit restores the code page only on a normal exit.
  std::atexit(RestoreConsoleCodePage);
}

std::filesystem::path CreateTemporaryFolder(const std::string& prefix) {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) return {};
  std::random_device rd;
  // Mixing in the process id and tick count varies the seed where random_device repeats.
  std::mt19937 gen(rd() ^ ::GetCurrentProcessId() ^ ::GetTickCount());
  // The range 0 to 0xFFFFFF gives exactly six hex digits for "%06X".
  std::uniform_int_distribution<unsigned> dist(0, 0xFFFFFF);
  for (int attempt = 0; attempt < 64; ++attempt) {
    char unique[16];
    std::snprintf(unique, sizeof unique, "%06X", dist(gen));
    std::filesystem::path folder = base / std::filesystem::path(Utf8ToWide(prefix + unique));
    if (::CreateDirectoryW(folder.c_str(), nullptr)) return folder;
    // A name collision tries another name, up to 64 times; any other error ends the attempt.
    if (::GetLastError() != ERROR_ALREADY_EXISTS) return {};
  }
  return {};
}

void KillThisProcessNow() {
  ::TerminateProcess(::GetCurrentProcess(), 137);
  // Reached only if TerminateProcess returned.
  std::abort();
}

std::tm LocalTime(std::time_t t) {
  std::tm tm{};
  ::localtime_s(&tm, &t);
  return tm;
}

}  // namespace qlmw

#endif  // _WIN32
