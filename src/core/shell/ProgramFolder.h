#pragma once
// Finding the program folder that holds the databases, splash scripts,
// user.cfg and the activity log.

#include <filesystem>
#include <optional>
#include <string>

namespace qlmw {

// What the search looks at; filled from the environment by the program and
// by hand in tests.
struct ProgramFolderInputs {
  std::optional<std::string> qlmwHome;      // QLMW_HOME
  std::filesystem::path executableFolder;   // folder of the running program
  std::optional<std::string> xdgDataHome;   // XDG_DATA_HOME
  std::optional<std::string> home;          // HOME
  std::optional<std::string> appData;       // APPDATA (Windows only)
  // Installed data to seed a per-user folder from; empty: the executable's
  // folder when it holds the data.
  std::filesystem::path installedData;
};

// True if folder holds the program's data.
bool HoldsProgramData(const std::filesystem::path& folder);

// The program folder: QLMW_HOME when set; else the executable's folder when
// it holds the data and is writable; else a per-user folder, created and
// seeded with the installed data (existing files are kept): "QLMW" under
// APPDATA when that is given (Windows), else "qlmw" under the XDG data home
// (HOME/.local/share when unset). Environment texts are UTF-8. Returns
// nothing with a message on failure.
std::optional<std::filesystem::path> ResolveProgramFolder(const ProgramFolderInputs& in,
                                                          std::string* error = nullptr);

// The inputs of the running process.
ProgramFolderInputs ProgramFolderInputsFromEnvironment(const std::filesystem::path& executable);

}  // namespace qlmw
