#include "base/WarningCollector.h"

#include <algorithm>
#include <cctype>

#include "base/Cp1252.h"
#include "base/LogValue.h"

namespace qlmw {

WarningCollector::WarningCollector() : previous_(SetLogSink(this)) {}

WarningCollector::~WarningCollector() { SetLogSink(previous_); }

void WarningCollector::Line(std::string_view text, bool flush) {
  if (IsRedLogLine(text)) lines_.emplace_back(text);
  if (previous_) previous_->Line(text, flush);
}

std::vector<std::string> WarningCollector::Warnings(UserTextForm form) const {
  std::vector<std::string> out;
  out.reserve(lines_.size());
  for (const std::string& line : lines_) out.push_back(UserLogText(line, form));
  return out;
}

void WarningCollector::Flush() {
  if (previous_) previous_->Flush();
}

bool IsRedLogLine(std::string_view line) {
  // "\cf12" but not "\cf120" or the like.
  for (std::size_t at = line.find("\\cf12"); at != std::string_view::npos; at = line.find("\\cf12", at + 1)) {
    const std::size_t after = at + 5;
    if (after >= line.size() || !std::isdigit(static_cast<unsigned char>(line[after]))) return true;
  }
  return false;
}

std::string UserLogText(std::string_view line, UserTextForm form) {
  if (!line.empty() && line.front() == ']') line.remove_prefix(1);
  if (!line.empty() && line.back() == '[') line.remove_suffix(1);
  const bool utf8 = form == UserTextForm::Utf8;
  std::string out;
  out.reserve(line.size());
  // Windows-1252 text (the line's own and its values) in the form asked for.
  auto text = [&](std::string_view cp1252) { out += utf8 ? Cp1252ToUtf8(cp1252) : std::string(cp1252); };
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == kLogValueMark || c == kLogNativeMark) {
      // A value: every character as given, up to its end mark.
      const std::size_t end = std::min(line.find(kLogEndMark, i + 1), line.size());
      const std::string_view value = line.substr(i + 1, end - i - 1);
      if (c == kLogValueMark) {
        text(value);
      } else {
        out += utf8 ? std::string(value) : Utf8ToCp1252(value);
      }
      i = end;
      continue;
    }
    if (c == '{' || c == '}') continue;
    if (c != '\\') {
      text(std::string_view(&line[i], 1));
      continue;
    }
    if (i + 1 >= line.size()) break;
    const char next = line[i + 1];
    if (next == '\\' || next == '{' || next == '}') {
      out += next;
      ++i;
      continue;
    }
    // A control word: letters, an optional number, one optional blank.
    std::size_t j = i + 1;
    while (j < line.size() && std::isalpha(static_cast<unsigned char>(line[j]))) ++j;
    if (j < line.size() && line[j] == '-') ++j;
    while (j < line.size() && std::isdigit(static_cast<unsigned char>(line[j]))) ++j;
    if (j < line.size() && line[j] == ' ') ++j;
    i = j - 1;
  }
  // Blanks left at either end by removed groups.
  const std::size_t first = out.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

}  // namespace qlmw
