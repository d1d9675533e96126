/*
 * Cuts the lines of a section into comma-separated values and finds where the section stops: at a
 * bare End value, or before a line that opens a known section. LoadLine skips blank lines and
 * pushes a section head back onto the line source, so the loader reads it next. NextView then
 * splits the current line, keeping col_, afterComma_ and haveLine_ as the position between calls.
 * Here, LineStart and Seek save and restore that position together with the line source; Seek also
 * clears the end state so reading can resume.
 */
#include "databases/DtbValueReader.h"

#include <cctype>
#include <cstring>

#include "base/StringUtil.h"
#include "databases/DtbSectionReaders.h"

namespace qlmw {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

}  // namespace

// Matches "End" or any "End." form such as "End.File", in any case; "Ending" is no end.
bool IsSectionEndValue(std::string_view value) {
  return EqualsNoCase(value, "end") || StartsWithNoCase(value, "end.");
}

// True only for a trimmed line made of a mode word, a dot, a name that has a reader or is WRF, and
// optionally a dot and an all-digit version. "Edit.Weps.210" is a head; "Edit.Weps.2a" and
// "Edit.Foo" are not.
bool IsKnownSectionHead(std::string_view line) {
  while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
  // Data lines mostly begin with a quote or a digit: no mode word there.
  if (line.empty()) return false;
  // OR 0x20 lowers ASCII letters, so one compare covers both cases as a cheap reject.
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
    // A trailing dot with no version makes the line no head.
    if (version.empty()) return false;
    for (char c : version) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    name = name.substr(0, second);
  }
  return EqualsNoCase(name, "WRF") || FindDtbSectionReader(name) != nullptr;
}

// A known head pushes the line back, copies it to head when given and returns true. Otherwise the
// first line holding "end" anywhere, in any case, is consumed and false returned; the end of input
// also gives false.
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

bool DtbValueReader::LoadLine() {
  while (lines_.Next(line_)) {
    std::size_t i = 0;
    while (i < line_.size() && IsBlank(line_[i])) ++i;
    if (i >= line_.size()) continue;
    if (IsKnownSectionHead(line_)) {
      // The head is pushed back and kept with its line number, so the caller can open the next
      // section from it.
      lines_.Back();
      headLine_ = Trim(line_);
      headLineNumber_ = lines_.Position() + 1;
      valueLine_ = headLineNumber_;
      return false;
    }
    col_ = 0;
    haveLine_ = true;
    afterComma_ = false;
    lineNumber_ = lines_.Position();
    return true;
  }
  valueLine_ = lines_.Position();
  return false;
}

bool DtbValueReader::MoreOnLine() const {
  // At the start of a line (after Seek) no value of it has been read.
  if (!haveLine_ || col_ == 0) return false;
  for (std::size_t i = col_; i < line_.size(); ++i) {
    if (!IsBlank(line_[i])) return true;
  }
  // A trailing comma leaves one empty value to read, unless trailing commas are set to end the
  // line.
  return afterComma_ && !trailingCommaEndsLine_;
}

DtbValueReader::Mark DtbValueReader::Here() const {
  return Mark{lines_.Save(), line_, col_, lineNumber_, haveLine_, afterComma_};
}

DtbValueReader::Mark DtbValueReader::LineStart() const {
  // A mark at the start of the current line, as if none of its values had been read.
  return Mark{lines_.Save(), line_, 0, lineNumber_, true, false};
}

void DtbValueReader::Seek(const Mark& mark) {
  lines_.Restore(mark.lines);
  line_ = mark.line;
  col_ = mark.col;
  lineNumber_ = mark.lineNumber;
  haveLine_ = mark.haveLine;
  afterComma_ = mark.afterComma;
  valueLine_ = mark.lineNumber;
  // Seeking undoes a finish: a section end or head found after the mark is met again.
  finished_ = false;
  sawEnd_ = false;
  endValue_.clear();
  headLine_.clear();
  headLineNumber_ = 0;
}

bool DtbValueReader::Next(std::string& value) {
  std::string_view view;
  const bool more = NextView(view);
  value.assign(view);
  return more;
}

// The view points into line_ and is only valid until a later call loads another line.
bool DtbValueReader::NextView(std::string_view& value) {
  value = {};
  if (finished_) return false;
  lineStart_ = false;
  quoted_ = false;
  trailingEmpty_ = false;

  // Values are short: plain loops beat library searches here.
  std::size_t n = 0;
  const char* text = nullptr;
  std::size_t i = 0;
  for (;;) {
    if (!haveLine_) {
      if (!LoadLine()) {
        finished_ = true;
        return false;
      }
    }
    n = line_.size();
    text = line_.data();
    i = col_;
    while (i < n && IsBlank(text[i])) ++i;
    if (i < n) {
      // lineStart_ is set when the value is the first one read from its line.
      lineStart_ = col_ == 0;
      break;
    }
    // The end of the line.  After a comma it still holds an empty value.
    const bool emptyValue = afterComma_ && !trailingCommaEndsLine_;
    haveLine_ = false;
    afterComma_ = false;
    if (emptyValue) {
      trailingEmpty_ = true;
      valueLine_ = lineNumber_;
      return true;
    }
  }

  const bool quoted = text[i] == '"';
  if (quoted) {
    std::size_t close = i + 1;
    while (close < n && text[close] != '"') ++close;
    // An unclosed quote takes the rest of the line as the value.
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
  quoted_ = quoted;
  valueLine_ = lineNumber_;

  // i is at a comma or at the end of the line.
  if (i < n) {
    col_ = i + 1;
    afterComma_ = true;
  } else {
    haveLine_ = false;
    afterComma_ = false;
  }

  // Only a bare value ends the section: a quoted "End" is a name or a text.
  if (!quoted && !value.empty() && (value.front() | 0x20) == 'e' && IsSectionEndValue(value)) {
    // The End value is kept for EndValue and hidden from the caller, and the rest of its line is
    // dropped.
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
