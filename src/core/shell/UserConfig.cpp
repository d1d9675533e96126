/*
 * Reads and writes the user's settings file, which is a fixed first value followed by bracketed
 * sections. ParseUserConfig walks the text with ConfigReader, mostly value by value, and hands the
 * key=value lines of [Options] to ReadOptions; [Paths], [Environment] and [Files] are read by
 * position. UserConfigText writes only the [Options] form, with CR LF line ends. ReadUserConfig
 * keeps, creates or replaces the file depending on whether it exists, can be read and parses. The
 * recent-file helpers change SessionSettings in memory only; nothing is saved until
 * WriteUserConfig runs.
 */
#include "shell/UserConfig.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "base/AtomicFile.h"
#include "base/Log.h"
#include "base/LogValue.h"
#include "base/NativePath.h"
#include "base/NumberFormat.h"
#include "base/Numeric.h"
#include "base/Rounding.h"
#include "base/StringUtil.h"

namespace qlmw {
namespace {

// The file's first value must equal this exactly, with leading blanks aside, and it is always the
// first line written.
constexpr const char* kFirstLine = "[QLMW 2.0]";

// Shown once, when no settings file is found, before the defaults are written.
constexpr const char* kWarning =
    "You are entering the new Quarsel Modwright!\r\n"
    "\r\n"
    "If an option is highlighted in red text, use it at your own risk.  QLMW and the ORV Group "
    "(aka Tessel 2) cannot be held responsible if any crashes or damages occur from the use of "
    "unsupported options.\r\n"
    "\r\n"
    "You have been warned.  Now go out there and have fun!";

// Reads the file the way it was written: value by value (a value ends at a
// comma or a line end; a value in double quotes may hold commas) or line by
// line.
class ConfigReader {
 public:
  // Only a view of the text is kept, so the text must outlive the reader.
  explicit ConfigReader(std::string_view text) : text_(text) {}

  bool AtEnd() const { return pos_ >= text_.size(); }

  // Leading blanks and tabs are skipped. A quoted value runs to the next quote, with no escape,
  // and may hold commas or line ends. An unquoted value stops at a comma or LF and loses any
  // trailing CR, blanks and tabs. Example: the text '  "a,b"x,c' gives "a,b" and then "c".
  std::string Value() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
    std::string out;
    if (pos_ < text_.size() && text_[pos_] == '"') {
      ++pos_;
      while (pos_ < text_.size() && text_[pos_] != '"') out.push_back(text_[pos_++]);
      if (pos_ < text_.size()) ++pos_;
      // Whatever follows the closing quote up to the separator is dropped.
      while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '\n') ++pos_;
    } else {
      while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '\n') {
        out.push_back(text_[pos_++]);
      }
      while (!out.empty() && (out.back() == '\r' || out.back() == ' ' || out.back() == '\t')) {
        out.pop_back();
      }
    }
    if (pos_ < text_.size()) ++pos_;  // the comma or the line end
    return out;
  }

  // Returns the rest of the current line without its LF or a trailing CR, and moves past the LF;
  // at the end of the text it returns whatever is left.
  std::string Line() {
    std::size_t end = text_.find('\n', pos_);
    if (end == std::string_view::npos) end = text_.size();
    std::string out(text_.substr(pos_, end - pos_));
    if (!out.empty() && out.back() == '\r') out.pop_back();
    pos_ = end < text_.size() ? end + 1 : end;
    return out;
  }

  // True if the next line begins with c (nothing is consumed).
  bool NextLineBeginsWith(char c) const { return pos_ < text_.size() && text_[pos_] == c; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// Accepts 1, -1 and 0, and true or false in any letter case, after trimming; any other text leaves
// flag untouched and returns false.
bool ParseFlag(std::string_view value, bool& flag) {
  std::string v = Trim(value);
  if (v == "1" || EqualsNoCase(v, "true") || v == "-1") {
    flag = true;
    return true;
  }
  if (v == "0" || EqualsNoCase(v, "false")) {
    flag = false;
    return true;
  }
  return false;
}

// The value is rounded by RoundHalfEvenToInt and stored only when it fits 16 bits; text that is
// not a number, or a value such as 40000, leaves out as it was.
void ParseSmallInt(std::string_view value, std::int16_t& out) {
  double d = 0;
  if (!ParseDouble(value, d)) return;
  std::int32_t v = RoundHalfEvenToInt(d);
  if (v < -32768 || v > 32767) return;
  out = static_cast<std::int16_t>(v);
}

// Entries are appended in the order the file lists them, whatever their number; empty paths are
// dropped and entries past the ninth are ignored.
void AddFromFile(SessionSettings& session, const std::string& path) {
  if (path.empty() || static_cast<int>(session.recentFiles.size()) >= kMaxRecentFiles) return;
  session.recentFiles.push_back(PathFromStoredText(path));
}

std::string AutoSaveText(float seconds) {
  // Written with the precision a single-precision number holds.
  char buf[32];
  // Seven significant digits drop the noise that widening to double adds, so 0.1f becomes "0.1"
  // and not 0.100000001490116...
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(seconds));
  double shortValue = 0;
  ParseDouble(buf, shortValue);
  return FormatGeneral(shortValue);
}

// A path that would break the one-line-per-key layout is written as an empty value.
std::string Storable(const std::string& path) { return IsStorablePath(path) ? path : std::string(); }

void ReadOptions(ConfigReader& in, UserConfig& config, SessionSettings& session) {
  while (!in.AtEnd()) {
    std::string line = in.Line();
    if (!line.empty() && line[0] == '[') return;
    // Only the first '=' splits key from value, so a path value may itself hold '=' or commas;
    // keys match exactly, letter case included.
    std::size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string key = line.substr(0, eq);
    std::string value = line.substr(eq + 1);
    if (key == "Quarsel") {
      config.gamePath = PathFromStoredText(value);
    } else if (key == "WDGExplorer") {
      config.wdgExplorerPath = PathFromStoredText(value);
    } else if (key == "PieSlicer") {
      config.pieSlicerPath = PathFromStoredText(value);
    } else if (key == "AutoSave") {
      double d = 0;
      // Negative or unreadable values are ignored; the time is rounded by RoundHalfEven to whole
      // seconds before it is stored as a float.
      if (ParseDouble(value, d) && d >= 0) config.autoSave = static_cast<float>(RoundHalfEven(d));
    } else if (key == "MaxFiles") {
      // The user's choice stays as written: the File keys that follow do not
      // raise it, or a smaller choice could never survive a restart.
      std::int16_t n = config.maxFiles;
      if (IsNumeric(value)) ParseSmallInt(value, n);
      // An out-of-range count such as 12 or -1 keeps the previous choice.
      if (n >= 0 && n <= kMaxRecentFiles) config.maxFiles = n;
    } else if (key == "KeepLog") {
      ParseFlag(value, config.keepLog);
    } else if (key == "ShowNull") {
      ParseFlag(value, config.showNull);
    } else if (key == "LoadWindow") {
      // Unlike MaxFiles, these take any 16-bit value; they are not checked against the editor
      // codes here.
      ParseSmallInt(value, config.loadWindow);
    } else if (key == "LastWindow") {
      ParseSmallInt(value, session.lastWindow);
    } else if (key >= "File1" && key <= "File9") {
      AddFromFile(session, value);
    }
  }
}

}  // namespace

// The view is built with length 3 so that the NUL is among the searched characters; a plain
// literal would stop at it.
bool IsStorablePath(std::string_view text) {
  return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

bool ParseUserConfig(std::string_view text, UserConfig& config, SessionSettings& session) {
  // Both outputs are reset first, so any setting the text does not mention keeps its default.
  config = UserConfig{};
  session.recentFiles.clear();
  // An editor that saves UTF-8 may put a byte-order mark first; the
  // settings are the same (paths are stored as UTF-8 anyway).
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  ConfigReader in(text);
  if (in.Value() != kFirstLine) return false;
  while (!in.AtEnd()) {
    std::string value = in.Value();
    // Every value is tried as a section head. The part up to ']' is compared without letter case,
    // and what follows carries a suffix: "[Files]5" gives the head "[files]" and the rest "5".
    // Values that are no known head are skipped.
    std::size_t close = value.find(']');
    std::string head = ToLowerAscii(close == std::string::npos ? value : value.substr(0, close + 1));
    std::string rest = close == std::string::npos ? std::string() : value.substr(close + 1);
    if (head == "[advanced]") {
      config.advanced = true;
    } else if (head == "[options]") {
      ReadOptions(in, config, session);
    } else if (head == "[paths]") {
      std::int32_t version = 0;
      ParseInt32(rest, version);
      config.gamePath = PathFromStoredText(in.Value());
      config.wdgExplorerPath = PathFromStoredText(in.Value());
      // A [Paths] version above 1 means a third value, the PieSlicer path, follows the other two.
      if (version > 1) config.pieSlicerPath = PathFromStoredText(in.Value());
    } else if (head == "[environment]") {
      double d = 0;
      // The next value is the auto-save time, under the same rules as the AutoSave key.
      if (ParseDouble(in.Value(), d) && d >= 0) config.autoSave = static_cast<float>(RoundHalfEven(d));
    } else if (head == "[files]") {
      // Only the last character is read as the count, so "[Files]5" gives 5 and "[Files]12" gives
      // 2.
      if (!value.empty() && value.back() >= '0' && value.back() <= '9') {
        config.maxFiles = static_cast<std::int16_t>(value.back() - '0');
      }
      while (!in.AtEnd() && !in.NextLineBeginsWith('[')) AddFromFile(session, in.Line());
    }
  }
  return true;
}

namespace {

// Writes the defaults; a failure is told, as the settings a user then
// changes would not last.
void WriteDefaults(const std::filesystem::path& folder, const UserConfig& config, const SessionSettings& session,
                   Prompter& prompter) {
  std::string error;
  // The start window written is config.loadWindow; on success nothing is logged or shown.
  if (WriteUserConfig(folder, config, config.loadWindow, session, &error)) return;
  LogLine("{\\cf12 Unable to save user.cfg: " + LogValue(error) + "}");
  prompter.Ask("QLMW could not write its settings file user.cfg: " + error +
                   "\n\nSettings you change will not be kept after this session.",
               "QLMW", PromptButtons::Ok, PromptIcon::Warning, PromptAnswer::Ok);
}

}  // namespace

ConfigReadResult ReadUserConfig(const std::filesystem::path& folder, Prompter& prompter,
                                UserConfig& config, SessionSettings& session) {
  config = UserConfig{};
  session.recentFiles.clear();
  auto path = folder / kUserConfigFileName;
  std::error_code ec;
  // With an error code, exists reports false instead of throwing when the file's state cannot be
  // found out, so that case also takes the first-run path.
  if (!std::filesystem::exists(path, ec)) {
    prompter.Ask(kWarning, "One Time Warning", PromptButtons::Ok, PromptIcon::Information,
                 PromptAnswer::Ok);
    WriteDefaults(folder, config, session, prompter);
    return ConfigReadResult::CreatedNew;
  }
  std::string text;
  std::string readError;
  if (!ReadFileBytes(path, text, &readError)) {
    // A file that is there but cannot be read is not replaced: the user's
    // settings may be fine; this session runs on the defaults.
    LogLine("{\\cf12 Cannot read user.cfg: " + LogValue(readError) + "}");
    prompter.Ask("Your settings could not be read (" + readError +
                     "); QLMW uses its default settings for this session.",
                 "QLMW", PromptButtons::Ok, PromptIcon::Warning, PromptAnswer::Ok);
    config = UserConfig{};
    session.recentFiles.clear();
    return ConfigReadResult::Unreadable;
  }
  // A failed parse has already reset both outputs; the defaults are then written over the foreign
  // file.
  if (ParseUserConfig(text, config, session)) return ConfigReadResult::Read;
  config = UserConfig{};
  session.recentFiles.clear();
  WriteDefaults(folder, config, session, prompter);
  return ConfigReadResult::ReplacedForeign;
}

std::string UserConfigText(const UserConfig& config, std::int16_t startWindow,
                           const SessionSettings& session) {
  std::string t;
  // Every line ends in CR LF.
  auto line = [&t](const std::string& s) { t += s + "\r\n"; };
  line(kFirstLine);
  // Reading the file back sets advanced, so a session with debug functions makes the next run
  // advanced as well.
  if (config.advanced || session.debugFunctions) line("[Advanced]");
  // Paths always go into [Options], so a file written here is read back by ReadOptions; the
  // positional sections are read but never written.
  line("[Options]");
  line("AutoSave=" + AutoSaveText(config.autoSave));
  line(std::string("ShowNull=") + (config.showNull ? "1" : "0"));
  line(std::string("KeepLog=") + (config.keepLog ? "1" : "0"));
  line("Quarsel=" + Storable(config.gamePath));
  line("WDGExplorer=" + Storable(config.wdgExplorerPath));
  line("PieSlicer=" + Storable(config.pieSlicerPath));
  line("LoadWindow=" + std::to_string(startWindow));
  line("LastWindow=" + std::to_string(session.lastWindow));
  line("MaxFiles=" + std::to_string(config.maxFiles));
  // Only as many recent files as the user wants to see are kept.
  const int keep = std::clamp<int>(config.maxFiles, 0, kMaxRecentFiles);
  int n = 0;
  for (const auto& file : session.recentFiles) {
    if (file.empty() || !IsStorablePath(file) || n >= keep) continue;
    ++n;
    line("File" + std::to_string(n) + "=" + file);
  }
  return t;
}

bool WriteUserConfig(const std::filesystem::path& folder, const UserConfig& config,
                     std::int16_t startWindow, const SessionSettings& session,
                     std::string* error) {
  return WriteFileAtomic(folder / kUserConfigFileName, UserConfigText(config, startWindow, session),
                         error);
}

// Example: adding "A" to [b, a, c] gives [A, b, c]. The new text goes first, and the old entry
// equal to it apart from letter case is dropped.
bool AddRecentFile(SessionSettings& session, std::string_view path) {
  if (path.empty() || !IsStorablePath(path)) return false;
  std::vector<std::string> list;
  list.emplace_back(path);
  for (const auto& old : session.recentFiles) {
    if (!EqualsNoCase(old, path)) list.push_back(old);
  }
  if (list.size() > 8) list.resize(8);
  session.recentFiles = std::move(list);
  return true;
}

void RemoveRecentFile(SessionSettings& session, int index) {
  if (index < 1 || index > static_cast<int>(session.recentFiles.size())) return;
  session.recentFiles.erase(session.recentFiles.begin() + (index - 1));
}

std::vector<std::string> VisibleRecentFiles(const UserConfig& config,
                                            const SessionSettings& session) {
  // A negative maxFiles shows no files, and a count above the list size is capped: maxFiles 9 with
  // four stored files returns all four.
  std::size_t n = config.maxFiles < 0 ? 0 : static_cast<std::size_t>(config.maxFiles);
  if (n > session.recentFiles.size()) n = session.recentFiles.size();
  return {session.recentFiles.begin(), session.recentFiles.begin() + static_cast<long>(n)};
}

}  // namespace qlmw
