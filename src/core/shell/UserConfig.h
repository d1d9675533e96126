#pragma once
// The user's settings file "user.cfg" in the program folder.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/Interfaces.h"

namespace qlmw {

inline constexpr const char* kUserConfigFileName = "user.cfg";
inline constexpr int kMaxRecentFiles = 9;

// The configuration record. The Options dialog edits a copy. Paths here and
// in the recent files are native text; entries an older file wrote in
// Windows-1252 are converted when read.
struct UserConfig {
  std::string gamePath;         // "Quarsel"
  std::string wdgExplorerPath;  // "WDGExplorer"
  std::string pieSlicerPath;    // "PieSlicer"
  float autoSave = 300;         // seconds after the last change; 0 = off
  std::int16_t maxFiles = 9;    // recent files the File menu shows, 0..9
  std::int16_t loadWindow = 0;  // editor opened at start: 0, 1..9 or 50
  bool advanced = false;
  bool showNull = false;
  bool keepLog = false;
  bool showWelcome = false;  // Options dialog only, never stored
};

// Settings kept beside the record for the whole program run.
struct SessionSettings {
  std::int16_t lastWindow = 0;            // editor code that start window 50 opens
  std::vector<std::string> recentFiles;   // most recent first
  bool debugFunctions = false;            // writes "[Advanced]" whatever the mode
};

// How reading went.
enum class ConfigReadResult { Read, CreatedNew, ReplacedForeign, Unreadable };

// Reads folder/user.cfg into config and session (recent files, last window).
// A missing file brings the one-time warning through prompter and is created
// with the defaults; a file of another kind is silently replaced by defaults.
// A file that cannot be read is left alone (the defaults hold for the
// session), and a failure to write the file is told through prompter.
ConfigReadResult ReadUserConfig(const std::filesystem::path& folder, Prompter& prompter,
                                UserConfig& config, SessionSettings& session);

// Parses the text of a user.cfg. Returns false (config and session at their
// defaults) when its first value is not "[QLMW 2.0]".  A UTF-8 byte-order
// mark before it is skipped.
bool ParseUserConfig(std::string_view text, UserConfig& config, SessionSettings& session);

// The file's text for config, taking the start window from startWindow and
// the last window and recent files from session. Paths holding CR, LF or NUL
// are written empty (recent files: left out).
std::string UserConfigText(const UserConfig& config, std::int16_t startWindow,
                           const SessionSettings& session);

// Writes folder/user.cfg through a temporary file. Returns false with a
// message on failure.
bool WriteUserConfig(const std::filesystem::path& folder, const UserConfig& config,
                     std::int16_t startWindow, const SessionSettings& session,
                     std::string* error = nullptr);

// Puts path first in the recent files, dropping an equal entry (letter case
// ignored) and keeping at most eight. Empty paths and paths holding CR, LF or
// NUL are refused (returns false).
bool AddRecentFile(SessionSettings& session, std::string_view path);

// Removes entry index (1-based); later entries move up. Out of range: no-op.
void RemoveRecentFile(SessionSettings& session, int index);

// The recent files the File menu shows: at most maxFiles of them.
std::vector<std::string> VisibleRecentFiles(const UserConfig& config,
                                            const SessionSettings& session);

// True if text can be stored as one line of user.cfg.
bool IsStorablePath(std::string_view text);

}  // namespace qlmw
