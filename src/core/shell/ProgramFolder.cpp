/*
 * Decides which folder holds the program's data, trying three sources in order. First comes
 * QLMW_HOME. Next is the executable's own folder, if it already holds the data and can be written.
 * Last is a per-user folder, which is created and, on first use, filled with a copy of the
 * installed data. ProgramFolderInputsFromEnvironment gathers the environment into
 * ProgramFolderInputs. ResolveProgramFolder only reads that struct, so the same rules run on
 * hand-built inputs.
 */
#include "shell/ProgramFolder.h"

#include <system_error>

#include "base/NativePath.h"
#include "base/Platform.h"
#include "base/Result.h"

namespace qlmw {

// The error_code overloads make a missing or unreadable folder count as "no data" instead of
// throwing.
bool HoldsProgramData(const std::filesystem::path& folder) {
  std::error_code ec;
  return std::filesystem::is_directory(folder / "splash", ec) ||
         std::filesystem::exists(folder / "user.dtb", ec);
}

std::optional<std::filesystem::path> ResolveProgramFolder(const ProgramFolderInputs& in,
                                                          std::string* error) {
  std::error_code ec;
  // A set QLMW_HOME is final. It must already be a folder; it is never created, and no other
  // source is tried.
  if (in.qlmwHome) {
    std::filesystem::path home = PathFromUtf8(*in.qlmwHome);
    if (!std::filesystem::is_directory(home, ec)) {
      SetError(error, "QLMW_HOME does not name a folder: " + *in.qlmwHome);
      return std::nullopt;
    }
    return home;
  }
  if (!in.executableFolder.empty() && HoldsProgramData(in.executableFolder) &&
      IsWritableFolder(in.executableFolder)) {
    return in.executableFolder;
  }
  std::filesystem::path folder;
  if (in.appData) {
    // A relative APPDATA is an error. A relative XDG_DATA_HOME, by contrast, is passed over and
    // HOME is used instead.
    if (!PathFromUtf8(*in.appData).is_absolute()) {
      SetError(error, "APPDATA does not name a folder: " + *in.appData);
      return std::nullopt;
    }
    folder = PathFromUtf8(*in.appData) / "QLMW";
  } else if (in.xdgDataHome && PathFromUtf8(*in.xdgDataHome).is_absolute()) {
    folder = PathFromUtf8(*in.xdgDataHome) / "qlmw";
  } else if (in.home) {
    folder = PathFromUtf8(*in.home) / ".local" / "share" / "qlmw";
  } else {
    SetError(error, "Neither QLMW_HOME nor HOME is set");
    return std::nullopt;
  }
  // create_directories succeeds when the folder already exists, so later runs pass through here
  // too.
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    SetError(error, "Cannot create " + Utf8Path(folder) + ": " + ec.message());
    return std::nullopt;
  }
  // Seeding happens only while the per-user folder lacks the data, so it runs once. Program files
  // and files already present are skipped. A failure on one entry leaves that entry out, while an
  // iterator error ends the walk. The folder is returned either way.
  std::filesystem::path source = in.installedData.empty() ? in.executableFolder : in.installedData;
  if (!HoldsProgramData(folder) && !source.empty() && HoldsProgramData(source)) {
    // First run: take a copy of the shipped data; the user's own files win.
    for (auto it = std::filesystem::recursive_directory_iterator(source, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      auto rel = it->path().lexically_relative(source);
      auto target = folder / rel;
      std::error_code e2;
      if (it->is_directory(e2)) {
        std::filesystem::create_directories(target, e2);
      } else if (it->is_regular_file(e2) && !IsProgramFile(it->path()) &&
                 !std::filesystem::exists(target, e2)) {
        std::filesystem::copy_file(it->path(), target, e2);
      }
    }
  }
  return folder;
}

ProgramFolderInputs ProgramFolderInputsFromEnvironment(const std::filesystem::path& executable) {
  ProgramFolderInputs in;
  in.qlmwHome = EnvironmentValue("QLMW_HOME");
  in.executableFolder = executable.parent_path();
  // kWindows picks APPDATA on Windows and the XDG and HOME values elsewhere. As a result,
  // ResolveProgramFolder sees only one family set.
  if constexpr (kWindows) {
    in.appData = EnvironmentValue("APPDATA");
  } else {
    in.xdgDataHome = EnvironmentValue("XDG_DATA_HOME");
    in.home = EnvironmentValue("HOME");
  }
  // An installed program keeps its data in ../share/qlmw beside bin/.
  std::error_code ec;
  // For example, an executable in /usr/bin uses /usr/share/qlmw. It is taken only if it holds the
  // data.
  auto share = in.executableFolder.parent_path() / "share" / "qlmw";
  if (HoldsProgramData(share)) in.installedData = share;
  return in;
}

}  // namespace qlmw
