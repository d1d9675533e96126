#include "projectfiles/DataFileType.h"

#include <algorithm>
#include <array>

#include "base/Log.h"
#include "base/LogValue.h"
#include "base/NativeFile.h"
#include "base/NativePath.h"
#include "base/StringUtil.h"

namespace qlmw {
namespace {

bool IsProjectHeader(std::string_view t) {
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  return t.size() == 10 && t.substr(0, 5) == "QLMW " && t[5] == '2' && t[6] == '.' && digit(t[7]) &&
         t[8] == '.' && digit(t[9]);
}

constexpr std::string_view kSizes = "LIGHTMEDIUMSUPERHEAVY";
constexpr std::size_t kResearchLines = 19;
// Longer than any text a line is compared with: a longer line is kept cut
// here, which still tells it apart.
constexpr std::size_t kLineKept = 32;

// Decides a file's kind from its bytes fed in order, and says as soon as no
// more bytes are needed: the header tests need the first ten, the research
// test the first 19 lines, and the chassis test every 7th line only while
// each one names a chassis size.  Nothing is kept but those few lines, so a
// large file costs no memory.
class KindTest {
 public:
  explicit KindTest(std::string_view name) : name_(name) {}

  // False once the kind is decided.
  bool Feed(std::string_view chunk) {
    seen_ += chunk.size();
    if (head_.size() < 10) head_.append(chunk.substr(0, std::min(chunk.size(), 10 - head_.size())));
    if (head_.size() >= 10 && !headDone_ && HeadDecides()) return false;
    for (char c : chunk) {
      if (c == '\n') {
        EndLine();
      } else {
        Char(c);
      }
      if (headDone_ && !chassis_ && (!research_ || lines_ >= kResearchLines)) {
        kind_ = Decide();
        return false;
      }
    }
    return true;
  }

  // After the last byte.
  int Finish() {
    if (seen_ == 0) return kFileNotData;
    if (!headDone_ && HeadDecides()) return kind_;
    if (lineStarted_) EndLine();
    return Decide();
  }

  int Kind() const { return kind_; }
  std::size_t Seen() const { return seen_; }

 private:
  // The tests on lines, once the header tests said nothing.
  int Decide() const {
    if (chassis_ && lines_ > 0) {
      LogLine("]{\\cf3 Identified as QLMW 1.0/1.2 Chassis Data}");
      return kFileChassis1x;
    }
    if (LooksLikeResearch()) {
      LogLine("]{\\cf3 Identified as QLMW 1.0/1.2 research data}");
      return kFileResearch1x;
    }
    if (ToLowerAscii(name_).ends_with(".txt")) {
      LogLine("]{\\cf3 Not a recognizable QLMW text file}");
      return kFileUnknownText;
    }
    LogLine("]{\\cf3 Not a QLMW data file}");
    return kFileNotData;
  }

  // The tests on the first ten bytes (fewer in a shorter file).
  bool HeadDecides() {
    headDone_ = true;
    std::string head = head_;
    const std::size_t cr = head.find('\r');
    if (cr != std::string::npos) head.resize(cr);
    head = Trim(head);
    if (IsProjectHeader(head)) {
      LogLine("]{\\cf3 Identified as QLMW2.0 Saved Data}");
      kind_ = kFileProject;
      return true;
    }
    if (head == "Ver: 1.1.0" || head == "Ver: 1.3.0") {
      LogLine("]{\\cf3 Identified as QLMW 1.2/1.3 Weapons Data}");
      kind_ = kFileWeapons1x;
      return true;
    }
    if (Trim(std::string_view(head_).substr(0, 4)) == "78") {
      LogLine("]{\\cf3 Identified as QLMW 1.0 Weapons Data}");
      kind_ = kFileWeapons1x;
      return true;
    }
    return false;
  }

  void Char(char c) {
    lineStarted_ = true;
    if (lines_ < kResearchLines && line_.size() <= kLineKept) line_ += c;
    if (!chassis_ || lines_ % 7 != 0) return;
    // The size word: trimmed, blanks dropped, so only its letters are kept
    // (and tabs inside it, which make it no size word).
    if (c == ' ') return;
    if (c == '\t' || c == '\r') {
      if (!word_.empty() && gap_.size() <= kSizes.size()) gap_ += c;
      return;
    }
    word_ += gap_;
    gap_.clear();
    word_ += c;
    if (word_.size() > kSizes.size()) chassis_ = false;
  }

  void EndLine() {
    if (lines_ < kResearchLines) {
      if (!line_.empty() && line_.back() == '\r' && line_.size() <= kLineKept) line_.pop_back();
      first_[lines_] = line_;
      const char* marker = ResearchMarker(lines_ + 1);
      if (marker != nullptr && line_ != marker) research_ = false;
    }
    if (chassis_ && lines_ % 7 == 0) {
      const std::string word = ToUpperAscii(word_);
      if (word.empty() || kSizes.find(word) == std::string_view::npos) chassis_ = false;
    }
    ++lines_;
    line_.clear();
    word_.clear();
    gap_.clear();
    lineStarted_ = false;
  }

  // The text line n (1-based) of a research file holds, or nullptr.
  static const char* ResearchMarker(std::size_t n) {
    switch (n) {
      case 4: return "CAM1DEFENSES";
      case 9: return "CAM1STRUCTURES";
      case 14: return "CAM1SYSTEMS";
      case 19: return "CAM1WEAPONS";
      case 5:
      case 10:
      case 15: return "CAM1RESEARCH";
      default: return nullptr;
    }
  }

  bool LooksLikeResearch() const {
    const std::size_t n = std::min(lines_, kResearchLines);
    // Needs at least the first marker pair to say anything.
    if (n < 5) return false;
    static const char* const kGroups[] = {"CAM1DEFENSES", "CAM1STRUCTURES", "CAM1SYSTEMS", "CAM1WEAPONS"};
    for (std::size_t k : {5u, 10u, 15u}) {
      if (k <= n && first_[k - 1] != "CAM1RESEARCH") return false;
    }
    for (std::size_t k = 0; k < 4; ++k) {
      const std::size_t line = 4 + 5 * k;
      if (line <= n && first_[line - 1] != kGroups[k]) return false;
    }
    return true;
  }

  std::string name_;
  std::string head_;
  bool headDone_ = false;
  int kind_ = 0;
  std::size_t seen_ = 0;
  std::size_t lines_ = 0;
  bool lineStarted_ = false;
  std::string line_;
  std::array<std::string, kResearchLines> first_{};
  bool chassis_ = true;
  bool research_ = true;  // no line the research test compares has failed yet
  std::string word_;
  std::string gap_;
};

}  // namespace

int DataFileTypeOfBytes(std::string_view bytes, std::string_view name, std::size_t* examined) {
  LogLine("modFiles.DataFileType({\\cf3 " + LogValue(name) + "})[");
  KindTest test(name);
  constexpr std::size_t kChunk = 4096;
  int kind = 0;
  for (std::size_t at = 0; at < bytes.size(); at += kChunk) {
    if (!test.Feed(bytes.substr(at, kChunk))) {
      kind = test.Kind();
      break;
    }
  }
  if (kind == 0) kind = test.Finish();
  if (examined) *examined = test.Seen();
  return kind;
}

int DataFileType(const std::filesystem::path& path, std::string* error) {
  LogLine("modFiles.DataFileType({\\cf3 " + LogPath(path) + "})[");
  std::error_code ec;
  if (path.empty() || !std::filesystem::exists(path, ec)) {
    LogLine("]{\\cf12 Requested file not found}");
    return kFileNotFound;
  }
  std::string why;
  bool notRegular = false;
  NativeFile f = NativeFile::OpenRegular(path, &why, &notRegular);
  std::string readError;
  if (!f.IsOpen()) readError = (notRegular ? "Cannot read " : "Cannot open ") + DisplayPath(path) + ": " + why;
  KindTest test(DisplayFileName(path));
  std::array<char, 65536> buf{};
  while (readError.empty()) {
    std::size_t got = 0;
    if (!f.Read(buf.data(), buf.size(), &got)) {
      readError = "Cannot read " + DisplayPath(path) + ": " + f.LastError().message();
      break;
    }
    if (got == 0) return test.Finish();
    if (!test.Feed(std::string_view(buf.data(), got))) return test.Kind();
  }
  LogLine("]{\\cf12 Internal Error: " + LogValue(readError) + "}");
  if (error) *error = readError;
  return kFileUnreadable;
}

}  // namespace qlmw
