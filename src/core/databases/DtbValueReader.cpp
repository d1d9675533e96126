#include "databases/DtbValueReader.h"

#include <cctype>
#include <cstring>

#include "base/StringUtil.h"
#include "databases/SectionReaders.h"

namespace qlmw {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

bool IsSectionEndValue(std::string_view value) {
  return EqualsNoCase(value, "end") || StartsWithNoCase(value, "end.");
}

bool IsKnownSectionHead(std::string_view line) {
  while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
  // Data lines mostly begin with a quote or a digit: no mode word there.
  if (line.empty()) return false;
  const char first = static_cast<char>(line.front() | 0x20);
  if (first != 'n' && first != 'b' && first != 'e' && first != 'r') return false;
  while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
  const std::size_t dot = line.find('.');
  if (dot == std::string_view::npos) return false;
  const std::string_view mode = line.substr(0, dot);
  if (!EqualsNoCase(mode, "new") && !EqualsNoCase(mode, "begin") && !EqualsNoCase(mode, "edit") &&
      !EqualsNoCase(mode, "remove")) {
    return false;
  }
  std::string_view name = line.substr(dot + 1);
  const std::size_t second = name.find('.');
  if (second != std::string_view::npos) {
    const std::string_view version = name.substr(second + 1);
    if (version.empty()) return false;
    for (char c : version) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    name = name.substr(0, second);
  }
  return EqualsNoCase(name, "WRF") || FindSectionReader(name) != nullptr;
}

bool SkipUnknownSectionLines(DtbLines& lines, std::string* head) {
  std::string_view line;
  while (lines.Next(line)) {
    if (IsKnownSectionHead(line)) {
      if (head) head->assign(line);
      lines.Back();
      return true;
    }
    if (ContainsNoCase(line, "end")) return false;
  }
  return false;
}

void DtbValueReader::PushBack(std::string value, bool lineStart) {
  pushedBack_.emplace_back(std::move(value), lineStart);
}

bool DtbValueReader::LoadLine() {
  while (lines_.Next(line_)) {
    std::size_t i = 0;
    while (i < line_.size() && IsBlank(line_[i])) ++i;
    if (i >= line_.size()) continue;
    if (IsKnownSectionHead(line_)) {
      lines_.Back();
      headLine_ = Trim(line_);
      headLineNumber_ = lines_.Position() + 1;
      return false;
    }
    col_ = 0;
    haveLine_ = true;
    return true;
  }
  return false;
}

bool DtbValueReader::Next(std::string& value) {
  std::string_view view;
  const bool more = NextView(view);
  value.assign(view);
  return more;
}

bool DtbValueReader::NextView(std::string_view& value) {
  value = {};
  if (!pushedBack_.empty()) {
    popped_ = std::move(pushedBack_.back().first);
    lineStart_ = pushedBack_.back().second;
    pushedBack_.pop_back();
    value = popped_;
    return true;
  }
  if (finished_) return false;
  lineStart_ = false;
  if (!haveLine_) {
    if (!LoadLine()) {
      finished_ = true;
      return false;
    }
    lineStart_ = true;
  }

  // Values are short: plain loops beat library searches here.
  const std::size_t n = line_.size();
  const char* const text = line_.data();
  std::size_t i = col_;
  while (i < n && IsBlank(text[i])) ++i;
  const bool quoted = i < n && text[i] == '"';
  if (quoted) {
    std::size_t close = i + 1;
    while (close < n && text[close] != '"') ++close;
    if (close == n) {
      value = line_.substr(i + 1);
      i = n;
    } else {
      value = line_.substr(i + 1, close - i - 1);
      i = close + 1;
      while (i < n && text[i] != ',') ++i;
    }
  } else {
    std::size_t end = i;
    while (end < n && text[end] != ',') ++end;
    std::size_t last = end;
    while (last > i && IsBlank(text[last - 1])) --last;
    value = line_.substr(i, last - i);
    i = end;
  }

  // i is at a comma or at the end of the line.  A comma with nothing but
  // blanks after it closes the line without another value.
  if (i < n) {
    ++i;
    std::size_t j = i;
    while (j < n && IsBlank(line_[j])) ++j;
    if (j >= n) haveLine_ = false;
    col_ = i;
  } else {
    haveLine_ = false;
  }

  // Only a bare value ends the section: a quoted "End" is a name or a text.
  if (!quoted && !value.empty() && (value.front() | 0x20) == 'e' && IsSectionEndValue(value)) {
    haveLine_ = false;
    finished_ = true;
    sawEnd_ = true;
    endValue_.assign(value);
    value = {};
    return false;
  }
  return true;
}

}  // namespace qlmw
