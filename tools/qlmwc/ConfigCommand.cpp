/*
 * Runs qlmwc config: reads user.cfg from the program folder when it exists, applies each option to
 * the parsed configuration, writes the file back when it was missing or an option changed it, and
 * prints the resulting values. The session settings parsed from the file are passed back to
 * WriteUserConfig, so a write keeps them, and the window setting is written back as it was read.
 */
#include "ConfigCommand.h"

#include <ostream>

#include "base/AtomicFile.h"
#include "base/NativePath.h"
#include "base/Numeric.h"
#include "shell/UserConfig.h"

namespace qlmw {
namespace fs = std::filesystem;

const char* const kConfigHelp =
    "Usage: qlmwc config [--game-folder DIR] [--autosave SECONDS] [--max-files N] [--keep-log 0|1]\n"
    "Prints the user configuration of the program folder (user.cfg) and sets the values given:\n"
    "the game folder a compiled mod is copied into, the autosave delay (0: off), the number of\n"
    "recent files the File menu shows (0 to 9) and whether the activity log of each session\n"
    "is kept. A missing user.cfg is created with the program's defaults, so the program's\n"
    "one-time warning is not shown.\n";

int ConfigCommand(const CommandContext& c, const std::vector<std::string>& args) {
  Parsed p = ParseArgs(args, {"--game-folder", "--autosave", "--max-files", "--keep-log"});
  if (!p.error.empty()) return c.Fail(p.error);
  if (!p.positional.empty()) return c.Fail("config takes no file: " + p.positional[0]);
  UserConfig config;
  SessionSettings session;
  const fs::path file = c.programFolder / kUserConfigFileName;
  std::error_code ec;
  // An error from exists counts as a missing file, which is then created with the defaults.
  const bool existed = fs::exists(file, ec);
  std::string text, error;
  if (existed) {
    if (!ReadFileBytes(file, text, &error)) return c.Fail(error);
    // A file of another kind is replaced by the defaults, as the program does.
    ParseUserConfig(text, config, session);
  }
  for (const auto& [key, value] : p.options) {
    if (key == "--game-folder") {
      // A path that IsStorablePath refuses fails the command before any write, so user.cfg is left
      // as it was.
      if (!IsStorablePath(value)) return c.Fail("the game folder cannot hold a line break");
      config.gamePath = value;
    } else if (key == "--autosave") {
      std::int32_t seconds = 0;
      if (!ParseInt32(value, seconds) || seconds < 0) return c.Fail("--autosave needs whole seconds, 0 or more: " + value);
      // Whole seconds are stored as a float: 90 becomes 90.0 and prints back as "90 s", while 0
      // prints as off.
      config.autoSave = static_cast<float>(seconds);
    } else if (key == "--max-files") {
      std::int32_t n = 0;
      if (!ParseInt32(value, n) || n < 0 || n > 9) return c.Fail("--max-files needs a number from 0 to 9: " + value);
      config.maxFiles = static_cast<std::int16_t>(n);
    } else if (value == "0" || value == "1") {
      config.keepLog = value == "1";
    } else {
      return c.Fail("--keep-log needs 0 or 1: " + value);
    }
  }
  // Printing alone leaves an existing file untouched.
  if (!existed || !p.options.empty()) {
    if (!WriteUserConfig(c.programFolder, config, config.loadWindow, session, &error)) return c.Fail(error);
  }
  c.out << "File:          " << Utf8Path(file) << (existed ? "" : " (created)") << '\n';
  c.out << "Game folder:   " << (config.gamePath.empty() ? "(none: compiled mods are not copied)" : config.gamePath) << '\n';
  c.out << "Autosave:      " << (config.autoSave <= 0 ? std::string("off") : std::to_string(static_cast<int>(config.autoSave)) + " s") << '\n';
  c.out << "Recent files:  " << config.maxFiles << '\n';
  c.out << "Keep log:      " << (config.keepLog ? "yes" : "no") << '\n';
  return 0;
}

}  // namespace qlmw
