#include "projectfiles/DataFileType.h"

#include "base/AtomicFile.h"
#include "base/Log.h"
#include "base/LogValue.h"
#include "base/NativePath.h"
#include "base/StringUtil.h"
#include "base/TextFile.h"

namespace qlmw {
namespace {

bool IsProjectHeader(std::string_view t) {
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  return t.size() == 10 && t.substr(0, 5) == "QLMW " && t[5] == '2' && t[6] == '.' && digit(t[7]) &&
         t[8] == '.' && digit(t[9]);
}

// Every 7th line from the first names a chassis size.
bool LooksLikeChassis(const std::vector<std::string>& lines) {
  if (lines.empty()) return false;
  for (std::size_t i = 0; i < lines.size(); i += 7) {
    // Blanks inside are dropped so that "super heavy" is recognised as well.
    std::string word = ReplaceAll(ToUpperAscii(Trim(lines[i])), " ", "");
    // An empty line would occur in any text; it names no size.
    if (word.empty() || std::string_view("LIGHTMEDIUMSUPERHEAVY").find(word) == std::string_view::npos) return false;
  }
  return true;
}

bool LooksLikeResearch(const std::vector<std::string>& lines) {
  // Needs at least the first marker pair to say anything.
  if (lines.size() < 5) return false;
  static const char* const kGroups[] = {"CAM1DEFENSES", "CAM1STRUCTURES", "CAM1SYSTEMS", "CAM1WEAPONS"};
  for (std::size_t n : {5u, 10u, 15u}) {
    if (n <= lines.size() && lines[n - 1] != "CAM1RESEARCH") return false;
  }
  for (std::size_t k = 0; k < 4; ++k) {
    std::size_t n = 4 + 5 * k;
    if (n <= lines.size() && lines[n - 1] != kGroups[k]) return false;
  }
  return true;
}

int Classify(std::string_view bytes, std::string_view name) {
  if (bytes.empty()) return kFileNotData;
  std::string head(bytes.substr(0, 10));
  std::size_t cr = head.find('\r');
  if (cr != std::string::npos) head.resize(cr);
  head = Trim(head);
  if (IsProjectHeader(head)) {
    LogLine("]{\\cf3 Identified as QLMW2.0 Saved Data}");
    return kFileProject;
  }
  if (head == "Ver: 1.1.0" || head == "Ver: 1.3.0") {
    LogLine("]{\\cf3 Identified as QLMW 1.2/1.3 Weapons Data}");
    return kFileWeapons1x;
  }
  if (Trim(bytes.substr(0, 4)) == "78") {
    LogLine("]{\\cf3 Identified as QLMW 1.0 Weapons Data}");
    return kFileWeapons1x;
  }
  std::vector<std::string> lines = SplitLines(bytes);
  if (LooksLikeChassis(lines)) {
    LogLine("]{\\cf3 Identified as QLMW 1.0/1.2 Chassis Data}");
    return kFileChassis1x;
  }
  if (lines.size() > 19) lines.resize(19);
  if (LooksLikeResearch(lines)) {
    LogLine("]{\\cf3 Identified as QLMW 1.0/1.2 research data}");
    return kFileResearch1x;
  }
  if (ToLowerAscii(name).ends_with(".txt")) {
    LogLine("]{\\cf3 Not a recognizable QLMW text file}");
    return kFileUnknownText;
  }
  LogLine("]{\\cf3 Not a QLMW data file}");
  return kFileNotData;
}

}  // namespace

int DataFileTypeOfBytes(std::string_view bytes, std::string_view name) {
  LogLine("modFiles.DataFileType({\\cf3 " + LogValue(name) + "})[");
  return Classify(bytes, name);
}

int DataFileType(const std::filesystem::path& path, std::string* error) {
  LogLine("modFiles.DataFileType({\\cf3 " + LogPath(path) + "})[");
  std::error_code ec;
  if (path.empty() || !std::filesystem::exists(path, ec)) {
    LogLine("]{\\cf12 Requested file not found}");
    return kFileNotFound;
  }
  std::string bytes;
  std::string readError;
  if (!ReadFileBytes(path, bytes, &readError)) {
    LogLine("]{\\cf12 Internal Error: " + LogValue(readError) + "}");
    if (error) *error = readError;
    return kFileUnreadable;
  }
  return Classify(bytes, DisplayFileName(path));
}

}  // namespace qlmw
