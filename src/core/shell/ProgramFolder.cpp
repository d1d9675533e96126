#include "shell/ProgramFolder.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace qlmw {
namespace {

bool IsWritableFolder(const std::filesystem::path& folder) {
  return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

// Executables sitting beside the data are not part of it.
bool IsProgramFile(const std::filesystem::path& file) {
  std::error_code ec;
  auto perms = std::filesystem::status(file, ec).permissions();
  return !ec && (perms & std::filesystem::perms::owner_exec) != std::filesystem::perms::none;
}

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

std::optional<std::string> Env(const char* name) {
  const char* v = std::getenv(name);
  if (!v || !*v) return std::nullopt;
  return std::string(v);
}

}  // namespace

bool HoldsProgramData(const std::filesystem::path& folder) {
  std::error_code ec;
  return std::filesystem::is_directory(folder / "splash", ec) ||
         std::filesystem::exists(folder / "user.dtb", ec);
}

std::optional<std::filesystem::path> ResolveProgramFolder(const ProgramFolderInputs& in,
                                                          std::string* error) {
  std::error_code ec;
  if (in.qlmwHome) {
    std::filesystem::path home(*in.qlmwHome);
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
  std::filesystem::path dataHome;
  if (in.xdgDataHome && std::filesystem::path(*in.xdgDataHome).is_absolute()) {
    dataHome = *in.xdgDataHome;
  } else if (in.home) {
    dataHome = std::filesystem::path(*in.home) / ".local" / "share";
  } else {
    SetError(error, "Neither QLMW_HOME nor HOME is set");
    return std::nullopt;
  }
  std::filesystem::path folder = dataHome / "qlmw";
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    SetError(error, "Cannot create " + folder.string() + ": " + ec.message());
    return std::nullopt;
  }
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
  in.qlmwHome = Env("QLMW_HOME");
  in.executableFolder = executable.parent_path();
  in.xdgDataHome = Env("XDG_DATA_HOME");
  in.home = Env("HOME");
  // An installed program keeps its data in ../share/qlmw beside bin/.
  std::error_code ec;
  auto share = in.executableFolder.parent_path() / "share" / "qlmw";
  if (HoldsProgramData(share)) in.installedData = share;
  return in;
}

}  // namespace qlmw
