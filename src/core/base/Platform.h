#pragma once
// The few things the core asks of the operating system beyond files and
// processes. Narrow strings here are UTF-8, as everywhere paths meet text.

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qlmw {

#ifdef _WIN32
inline constexpr bool kWindows = true;
#else
inline constexpr bool kWindows = false;
#endif

// An environment variable's value as UTF-8; nothing when unset or empty.
std::optional<std::string> EnvironmentValue(const char* name);

// True if files may be created in folder.
bool IsWritableFolder(const std::filesystem::path& folder);

// True for a program file (executable bit here, an executable extension on
// Windows); such files beside the program's data are not data.
bool IsProgramFile(const std::filesystem::path& file);

// True where the file system matches names in any letter case (Windows):
// there a file found under a name may be stored under another case.
inline constexpr bool kCaseInsensitiveFiles = kWindows;

// The name an existing entry is stored under (its letter case as on disk);
// nothing when it does not exist.
std::optional<std::string> NameOnDisk(const std::filesystem::path& entry);

// The running program's file; argv0 is the fallback where the system cannot
// tell.
std::filesystem::path RunningProgram(const char* argv0);

// The command-line arguments after the program name, as UTF-8 (on Windows
// read from the wide command line, so names outside the code page survive).
std::vector<std::string> CommandArguments(int argc, char** argv);

// Makes a console this program writes to show its UTF-8 output as UTF-8
// (Windows consoles start in an OEM code page), and gives the console its
// own code page back when the program ends. Nothing to do elsewhere.
void UseUtf8Console();

// Creates a new, empty folder with a unique name starting with prefix in the
// system's temporary folder; an empty path on failure.
std::filesystem::path CreateTemporaryFolder(const std::string& prefix);

// Ends this process at once, as a power cut would: no cleanup, no flush. A
// process that leads its process group takes the group with it (POSIX);
// Windows ends this process alone.
[[noreturn]] void KillThisProcessNow();

// The local time of t.
std::tm LocalTime(std::time_t t);

}  // namespace qlmw
