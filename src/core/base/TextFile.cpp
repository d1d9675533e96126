/*
 * Reads and writes line lists. ReadTextFile loads raw bytes and splits them with SplitLines, and
 * WriteTextFile joins lines with JoinCrlf and hands the bytes to WriteFileAtomic. Lines holding no
 * CR or LF of their own therefore survive a write and a read unchanged.
 */
#include "base/TextFile.h"

#include "base/AtomicFile.h"

namespace qlmw {

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t lf = text.find('\n', start);
    if (lf == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    std::size_t end = lf;
    // A CR is stripped only when it sits right before the LF within this line. "a\r\nb\n" gives
    // "a" and "b", while a CR with no LF after it stays in the text.
    if (end > start && text[end - 1] == '\r') --end;
    lines.emplace_back(text.substr(start, end - start));
    start = lf + 1;
  }
  return lines;
}

std::string JoinCrlf(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) {
    out += line;
    // Every line, the last one included, gets CRLF, so an empty list gives an empty string.
    out += "\r\n";
  }
  return out;
}

bool ReadTextFile(const std::filesystem::path& path, std::vector<std::string>& lines,
                  std::string* error) {
  std::string bytes;
  if (!ReadFileBytes(path, bytes, error)) return false;
  lines = SplitLines(bytes);
  return true;
}

bool WriteTextFile(const std::filesystem::path& path, const std::vector<std::string>& lines,
                   std::string* error) {
  return WriteFileAtomic(path, JoinCrlf(lines), error);
}

}  // namespace qlmw
