/*
 * The whole file lives in one string, and lines are found as Next asks for them. Next searches
 * from pos_ for the line-end byte, keeps the line's start in previous_ for a one-step Back, and
 * counts lines in line_. The line-end byte is LF unless FromBytes finds CR but no LF.
 */
#include "databases/DtbLines.h"

#include <cctype>
#include <cstring>

namespace qlmw {

DtbLines::DtbLines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    bytes_ += line;
    bytes_ += '\n';
  }
}

DtbLines DtbLines::FromBytes(std::string&& bytes) {
  DtbLines lines;
  lines.bytes_ = std::move(bytes);
  // Any LF at all keeps LF mode, where Next strips a CR before the LF: "a\r\nb" reads "a" and "b".
  if (lines.bytes_.find('\n') == std::string::npos && lines.bytes_.find('\r') != std::string::npos) lines.eol_ = '\r';
  return lines;
}

bool DtbLines::Next(std::string_view& line) {
  if (AtEnd()) return false;
  const char* start = bytes_.data() + pos_;
  const std::size_t left = bytes_.size() - pos_;
  const void* lf = std::memchr(start, eol_, left);
  std::size_t length = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - start) : left;
  previous_ = pos_;
  // A last line without a line end takes pos_ to the end, so "a\n" yields one line, not a trailing
  // empty one.
  pos_ += lf ? length + 1 : length;
  if (lf && length > 0 && start[length - 1] == '\r') --length;
  line = std::string_view(start, length);
  ++line_;
  return true;
}

bool DtbLines::Next(std::string& line) {
  std::string_view view;
  if (!Next(view)) return false;
  line.assign(view);
  return true;
}

void DtbLines::Back() {
  // After a Back, previous_ equals pos_, so a second Back does nothing.
  if (line_ == 0 || previous_ == pos_) return;
  pos_ = previous_;
  --line_;
}

std::size_t DtbLines::LinesToSectionEnd() const {
  std::size_t count = 0;
  std::size_t at = pos_;
  while (at < bytes_.size()) {
    std::size_t i = at;
    while (i < bytes_.size() && (bytes_[i] == ' ' || bytes_[i] == '\t')) ++i;
    // OR-ing 0x20 folds the letters to lower case; a last line without a line end still counts.
    if (i + 3 <= bytes_.size() && (bytes_[i] | 0x20) == 'e' && (bytes_[i + 1] | 0x20) == 'n' &&
        (bytes_[i + 2] | 0x20) == 'd') {
      break;
    }
    ++count;
    const void* lf = std::memchr(bytes_.data() + at, eol_, bytes_.size() - at);
    if (!lf) break;
    at = static_cast<std::size_t>(static_cast<const char*>(lf) - bytes_.data()) + 1;
  }
  return count;
}

int DtbHeaderVersion(std::string_view line) {
  if (line.size() < 13) return -1;
  const std::string_view head = line.substr(0, 13);
  if (head.substr(0, 4) != "QLMW" || (head[4] != ' ' && head[4] != '.')) return -1;
  if (head[5] != '2' || head[6] != '.' || !std::isdigit(static_cast<unsigned char>(head[7]))) return -1;
  if (head.substr(8) != ".Text") return -1;
  // "QLMW 2.5.Text" and "QLMW.2.5.Text..." both give 25; text past the first 13 characters is
  // ignored.
  return 10 * (head[5] - '0') + (head[7] - '0');
}

int DtbLeadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    value = value * 10 + (text[i] - '0');
    // Stops at the first non-digit ("201abc" gives 201); a magnitude past 2147483647 gives 0.
    if (value > 2147483647LL) return 0;
  }
  return static_cast<int>(negative ? -value : value);
}

}  // namespace qlmw
