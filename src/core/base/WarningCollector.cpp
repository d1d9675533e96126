/*
 * Lets loaders report warnings in parts while every red log line still flows through the normal
 * log chain. ReportLoadWarning publishes the warning through g_reporting only for the duration of
 * its LogLine call. Each WarningCollector, installed as the log sink, sees that line in Line. It
 * copies the published warning if there is one, else it keeps the raw line, and in both cases it
 * forwards the line to the sink it replaced. Text later renders either form as Windows-1252 or
 * UTF-8 on demand.
 */
#include "base/WarningCollector.h"

#include <algorithm>
#include <cctype>

#include "base/Cp1252.h"
#include "base/LogValue.h"

namespace qlmw {

namespace {

// The warning ReportLoadWarning is logging, for the collectors that see its
// line go by (nested collectors each keep it).
const LoadWarning* g_reporting = nullptr;

}  // namespace

// File is UTF-8 and the other parts are Windows-1252, so each part is converted only when its
// encoding differs from the form asked for. Parts are joined by single blanks, and ": " appears
// only when some part before Message exists, so a warning with only a Message gives the Message
// alone.
std::string LoadWarning::Text(UserTextForm form) const {
  const bool utf8 = form == UserTextForm::Utf8;
  auto text = [utf8](std::string_view cp1252) { return utf8 ? Cp1252ToUtf8(cp1252) : std::string(cp1252); };
  std::string out = utf8 ? File : Utf8ToCp1252(File);
  if (Line > 0) {
    if (!out.empty()) out += ' ';
    out += "line " + std::to_string(Line);
  }
  if (!Section.empty()) {
    if (!out.empty()) out += ' ';
    out += "[" + text(Section) + "]";
  }
  if (!Id.empty()) {
    if (!out.empty()) out += ' ';
    out += text(Id);
  }
  if (!out.empty()) out += ": ";
  out += text(Message);
  return out;
}

// File goes through LogNativeText and the Windows-1252 parts through LogValue, so UserLogText
// later copies them verbatim rather than reading braces or backslashes in them as RTF.
void ReportLoadWarning(const LoadWarning& warning) {
  std::string line = "{\\cf12 ";
  if (!warning.File.empty()) line += LogNativeText(warning.File);
  if (warning.Line > 0) line += (warning.File.empty() ? "line " : " line ") + std::to_string(warning.Line);
  if (!warning.Section.empty()) line += " [" + LogValue(warning.Section) + "]";
  if (!warning.Id.empty()) line += " " + LogValue(warning.Id);
  // A warning with only a Message logs "{\cf12 " followed by the message and "}", with no ": "
  // separator.
  if (!warning.File.empty() || warning.Line > 0 || !warning.Section.empty() || !warning.Id.empty()) line += ": ";
  line += LogValue(warning.Message) + "}";
  ReportLoadWarning(warning, line);
}

// The outer pointer is saved and put back, so a report logged while another is being logged does
// not leave collectors seeing the outer warning cleared.
void ReportLoadWarning(const LoadWarning& warning, std::string_view logLine) {
  const LoadWarning* outer = g_reporting;
  g_reporting = &warning;
  LogLine(logLine);
  g_reporting = outer;
}

// SetLogSink returns the sink it replaces. Keeping it lets Line forward to it and lets the
// destructor restore it, which rebuilds the chain when nested collectors end in reverse order of
// creation.
WarningCollector::WarningCollector() : previous_(SetLogSink(this)) {}

WarningCollector::~WarningCollector() { SetLogSink(previous_); }

void WarningCollector::Line(std::string_view text, bool flush) {
  // Only red lines are kept, but every line, red or not, still goes to the previous sink below.
  if (IsRedLogLine(text)) {
    if (g_reporting != nullptr) {
      // A warning reported in parts: the parts are copied, and an empty logged_ entry marks that
      // Text should render them with LoadWarning::Text.
      items_.push_back(*g_reporting);
      logged_.emplace_back();
    } else {
      LoadWarning w;
      w.Message = UserLogText(text);
      items_.push_back(std::move(w));
      // The raw line is kept so that Text can render it again in UTF-8, since Message holds only
      // the Windows-1252 form.
      logged_.emplace_back(text);
    }
  }
  if (previous_) previous_->Line(text, flush);
}

std::vector<std::string> WarningCollector::Warnings(UserTextForm form) const {
  std::vector<std::string> out;
  out.reserve(items_.size());
  for (std::size_t i = 0; i < items_.size(); ++i) out.push_back(Text(i, form));
  return out;
}

// Line grows logged_ and items_ together, so i indexes both; i must be below Count().
std::string WarningCollector::Text(std::size_t i, UserTextForm form) const {
  return logged_[i].empty() ? items_[i].Text(form) : UserLogText(logged_[i], form);
}

void WarningCollector::Flush() {
  if (previous_) previous_->Flush();
}

// The search resumes one byte after each hit. In "\cf120 x \cf12 y", the first hit is passed over
// and the second one counts.
bool IsRedLogLine(std::string_view line) {
  // "\cf12" but not "\cf120" or the like.
  for (std::size_t at = line.find("\\cf12"); at != std::string_view::npos; at = line.find("\\cf12", at + 1)) {
    const std::size_t after = at + 5;
    if (after >= line.size() || !std::isdigit(static_cast<unsigned char>(line[after]))) return true;
  }
  return false;
}

std::string UserLogText(std::string_view line, UserTextForm form) {
  // A leading ']' and a trailing '[' are block markers around a logged line, not text.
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
    // A lone backslash at the very end is dropped.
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
    // i is set to the last byte of the control word because the loop's ++i follows. For "\cf12
    // Error", j stops after the blank, so the next byte read is 'E'.
    i = j - 1;
  }
  // Blanks left at either end by removed groups.
  const std::size_t first = out.find_first_not_of(' ');
  // Only blanks are left, so the result is empty.
  if (first == std::string::npos) return {};
  return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

}  // namespace qlmw
