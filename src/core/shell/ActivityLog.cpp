#include "shell/ActivityLog.h"

#include <cstdio>
#include <optional>
#include <system_error>
#include <vector>

#include "base/AtomicFile.h"
#include "base/KillPoint.h"
#include "base/NativeFile.h"
#include "base/LogValue.h"
#include "base/Utf8.h"

namespace qlmw {
namespace {

constexpr const char* kBugAlertTitle = "Possible QLMW Bug Alert!";

// Colours 1..14 of the document's colour table.
constexpr int kColours[14][3] = {
    {0, 0, 128},   {0, 128, 0},   {0, 128, 128}, {128, 0, 0},   {128, 0, 128},
    {128, 128, 0}, {192, 192, 192}, {128, 128, 128}, {0, 0, 255}, {0, 255, 0},
    {0, 255, 255}, {255, 0, 0},   {255, 0, 255}, {255, 255, 0}};

constexpr char kHex[] = "0123456789abcdef";

void AppendHexEscape(std::string& out, unsigned char b) {
  out += "\\'";
  out.push_back(kHex[b >> 4]);
  out.push_back(kHex[b & 0xF]);
}

// Doubles the backslashes of the text's own content, scanning from the end up
// to the first RTF group opening ("{\"); that one and everything before it
// stay as written by the caller.
std::string EscapeBackslashes(std::string_view text) {
  std::size_t stop = 0;  // characters before this index stay untouched
  for (std::size_t i = text.size(); i-- > 0;) {
    if (text[i] == '\\' && i > 0 && text[i - 1] == '{') {
      stop = i + 1;
      break;
    }
  }
  std::string out(text.substr(0, stop));
  for (std::size_t i = stop; i < text.size(); ++i) {
    out.push_back(text[i]);
    if (text[i] == '\\' && i != 0) out.push_back('\\');
  }
  return out;
}

// Writes bytes above 127 as RTF hexadecimal escapes of code page 1252.
std::string EscapeHighBytes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    auto b = static_cast<unsigned char>(c);
    if (b >= 0x80) {
      AppendHexEscape(out, b);
    } else {
      out.push_back(c);
    }
  }
  return out;
}

// One ASCII character of a value, escaped when RTF gives it a meaning;
// control characters become blanks.
void AppendValueAscii(std::string& out, char c) {
  if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  if (c == '\\' || c == '{' || c == '}') out.push_back('\\');
  out.push_back(c);
}

// A Windows-1252 value as RTF text: braces and backslashes escaped, bytes
// above 127 as hexadecimal escapes.
std::string RtfFromValue(std::string_view value) {
  std::string out;
  out.reserve(value.size() + 8);
  for (char c : value) {
    auto b = static_cast<unsigned char>(c);
    if (b >= 0x80) {
      AppendHexEscape(out, b);
    } else {
      AppendValueAscii(out, c);
    }
  }
  return out;
}

// A native (UTF-8) value as RTF text: characters beyond ASCII as Unicode
// escapes with "?" for readers that cannot show them (the header sets
// \uc1), so any path reads as typed. A byte that is not UTF-8 is written as
// a code page byte.
std::string RtfFromNative(std::string_view value) {
  std::string out;
  out.reserve(value.size() + 16);
  auto unicode = [&out](int unit) {
    out += "\\u" + std::to_string(unit > 32767 ? unit - 65536 : unit) + "?";
  };
  std::size_t i = 0;
  while (i < value.size()) {
    const std::size_t at = i;
    std::optional<char32_t> cp = NextUtf8(value, i);
    if (!cp) {
      AppendHexEscape(out, static_cast<unsigned char>(value[at]));
    } else if (*cp < 0x80) {
      AppendValueAscii(out, static_cast<char>(*cp));
    } else if (*cp < 0x10000) {
      unicode(static_cast<int>(*cp));
    } else {
      const char32_t v = *cp - 0x10000;
      unicode(static_cast<int>(0xD800 + (v >> 10)));
      unicode(static_cast<int>(0xDC00 + (v & 0x3FF)));
    }
  }
  return out;
}

// Splits a line into the caller's own text, with every wrapped value
// replaced by one kLogValueMark, and the RTF of those values in order. A
// value left open runs to the end of the line; a stray end mark is dropped.
std::string SplitValues(std::string_view text, std::vector<std::string>& values) {
  std::string own;
  own.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == kLogValueMark || c == kLogNativeMark) {
      std::size_t end = text.find(kLogEndMark, i + 1);
      if (end == std::string_view::npos) end = text.size();
      std::string_view value = text.substr(i + 1, end - i - 1);
      // A mark inside an unterminated value cannot nest: it is taken as text.
      std::string plain = PlainLogText(value);
      values.push_back(c == kLogValueMark ? RtfFromValue(plain) : RtfFromNative(plain));
      own.push_back(kLogValueMark);
      i = end == text.size() ? end : end + 1;
    } else {
      if (c != kLogEndMark) own.push_back(c == '\0' ? ' ' : c);
      ++i;
    }
  }
  return own;
}

}  // namespace

ActivityLog::ActivityLog(std::filesystem::path logFile) : file_(std::move(logFile)) {}

ActivityLog::~ActivityLog() {
  if (GetLogSink() == this) SetLogSink(nullptr);
}

std::filesystem::path ActivityLog::PathIn(const std::filesystem::path& programFolder) {
  return programFolder / kActivityLogFileName;
}

void ActivityLog::SetSessionInfo(std::string dateTimeText, std::string commandLine) {
  dateTime_ = std::move(dateTimeText);
  commandLine_ = std::move(commandLine);
}

void ActivityLog::LogHeader() {
  std::string h = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033\r\n";
  h += "{\\fonttbl {\\f0\\froman\\fprq2\\fcharset0 Times New Roman;}}\r\n";
  h += "{\\colortbl ";
  for (const auto& c : kColours) {
    h += ";\\red" + std::to_string(c[0]) + "\\green" + std::to_string(c[1]) + "\\blue" +
         std::to_string(c[2]);
  }
  h += ";}\r\n";
  h += "\\uc1\\pard\\cf0\\ulnone\\fs20";
  buffer_ = std::move(h);
  depth_ = 0;
  // The header ends in a control word; the first line must not merge into it.
  endsInControlWord_ = true;

  // The session's date and time: "date at time".
  std::string when = dateTime_;
  std::size_t blank = when.find(' ');
  if (blank != std::string::npos) when = when.substr(0, blank) + " at " + when.substr(blank + 1);
  Line("{\\cf9{\\fs48 {\\i QLMW2.0 Log File}}}", false);
  Line("", false);
  Line("This document tracks the last QLMW session, as well as whether it was shut down "
       "successfully or not.",
       false);
  Line("", false);
  Line("{\\cf12 THIS IS DESIGNED FOR QLMW DEBUGGING PURPOSES ONLY.}", false);
  Line("(Feel free to delete this file!)", false);
  Line("", false);
  Line("QLMW session started " + when, false);
  if (!commandLine_.empty()) {
    Line("Command Line Parameters = {\\cf2 " + LogNativeText(commandLine_) + "}", false);
  }
  Line("", false);
}

std::string ActivityLog::LineToRtf(std::string_view raw, int depth, int& newDepth,
                                   bool& isBlock) {
  // The caller's own text follows the log's backslash rule; wrapped values
  // were escaped on their own and are put back afterwards.
  // The block forms are read from the caller's text alone, so a value can
  // neither open nor close a block.
  std::vector<std::string> values;
  std::string text = EscapeHighBytes(EscapeBackslashes(SplitValues(raw, values)));
  std::string rtf;
  newDepth = depth;
  isBlock = false;
  if (!text.empty() && text.back() == '[') {
    text.pop_back();
    rtf = text;
    if (!text.empty()) rtf += "\\par";
    newDepth = depth + 1;
    rtf += "<UL>\\par\\li" + std::to_string(newDepth * 270);
    isBlock = true;
  } else if (!text.empty() && text.front() == ']') {
    text.erase(0, 1);
    newDepth = depth > 0 ? depth - 1 : 0;
    rtf = text;
    if (!text.empty()) rtf += "\\par";
    rtf += "\\li" + std::to_string(newDepth * 270) + "</UL>\\par\r\n";
    isBlock = true;
  } else {
    rtf = text + "\\par\r\n";
  }
  if (values.empty()) return rtf;
  std::string joined;
  std::size_t next = 0;
  for (char c : rtf) {
    if (c == kLogValueMark) {
      joined += values[next++];
    } else {
      joined.push_back(c);
    }
  }
  return joined;
}

void ActivityLog::Line(std::string_view text, bool flush) {
  if (!enabled_) return;
  if (text.substr(0, 4) == "$(H)") {
    LogHeader();
    return;
  }
  int newDepth = depth_;
  bool isBlock = false;
  std::string rtf = LineToRtf(text, depth_, newDepth, isBlock);
  // A digit or blank right after "\li270" would change or be eaten by the
  // control word; a separating blank keeps the text as it was logged.
  if (endsInControlWord_ && !rtf.empty() && (rtf[0] == ' ' || (rtf[0] >= '0' && rtf[0] <= '9'))) {
    buffer_ += ' ';
  }
  buffer_ += rtf;
  depth_ = newDepth;
  endsInControlWord_ = isBlock && rtf.back() != '\n';
  if (isBlock || flush) Flush();
}

void ActivityLog::Flush() {
  if (!enabled_) return;
  if (buffer_.empty()) return;
  NativeFile f = NativeFile::OpenExisting(file_);
  std::uint64_t size = 0;
  if (f.IsOpen()) {
    auto got = f.Size();
    if (!got) return;
    size = *got;
  }
  auto byteAt = [&f](std::uint64_t at, char* c) {
    std::size_t n = 0;
    return f.ReadAt(at, c, 1, &n) && n == 1;
  };
  // The closing brace this log wrote last must still be where it was;
  // otherwise the file is taken as it is found.
  if (closeAt_ && f.IsOpen()) {
    char c = 0;
    if (*closeAt_ >= size || !byteAt(*closeAt_, &c) || c != '}') closeAt_.reset();
  }
  if (!closeAt_ && (!f.IsOpen() || size == 0)) {
    // A new file appears whole or not at all.
    f.Close();
    if (!WriteFileAtomic(file_, buffer_ + "}")) return;
    closeAt_ = buffer_.size();
    buffer_.clear();
    return;
  }
  if (!f.IsOpen()) return;
  if (!closeAt_) {
    char last = 0;
    if (byteAt(size - 1, &last) && last == '}') {
      closeAt_ = size - 1;
    } else {
      // Not a document this log can extend in place: the lines go after it.
      bool ok = f.WriteAt(size, buffer_ + "}");
      f.Close();
      if (ok) {
        closeAt_ = size + buffer_.size();
        buffer_.clear();
      }
      return;
    }
  }
  // Everything but the first byte goes after the closing brace, with a new
  // brace of its own; then that first byte replaces the old brace. Until
  // then the document ends where it did, and a program killed meanwhile
  // leaves only an unfinished tail after it (see FlushedDocument).
  const std::uint64_t at = *closeAt_;
  const std::string tail = buffer_.substr(1) + "}";
  bool ok = f.WriteAt(at + 1, tail) && f.Truncate(at + 1 + tail.size());
  KillPoint();
  ok = ok && f.WriteAt(at, std::string_view(buffer_).substr(0, 1));
  f.Close();
  if (!ok) return;
  KillPoint();
  closeAt_ = at + buffer_.size();
  buffer_.clear();
}

std::string_view ActivityLog::FlushedDocument(std::string_view file) {
  if (!file.starts_with("{\\rtf")) return {};
  int depth = 0;
  for (std::size_t i = 0; i < file.size(); ++i) {
    const char c = file[i];
    if (c == '\\') {
      ++i;  // an escaped brace or backslash, or the first letter of a control word
    } else if (c == '{') {
      ++depth;
    } else if (c == '}' && --depth == 0) {
      return file.substr(0, i + 1);
    }
  }
  return {};
}

LastSession ActivityLog::CheckLastSession(Prompter& prompter) {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) {
    Line("Previous session log did not exist, or was deleted by user.", false);
    return LastSession::NoLog;
  }
  std::string old;
  ReadFileBytes(file_, old);
  LastSession result;
  if (old.find(kShutdownMarker) != std::string::npos) {
    Line("* Last QLMW session shut down successfully", false);
    result = LastSession::ShutDownInOrder;
  } else {
    Line("{\\ul {\\cf12 /!\\}} Last QLMW not shut down successfully -- possible bug alert!", false);
    std::string text =
        "The last QLMW2.0 session was not shut down properly.  If this was due to a fatal QLMW "
        "error, please report it to the ORV (Tessel-2) User Group.\r\n"
        "\r\n"
        "Tessel-2 Home Page: https://tessel2.example.org/\r\n"
        "Tessel-2 Discussion Forums: https://forums.tessel2.example.org/\r\n"
        "\r\n"
        "When reporting bugs, please provide as much information about what you were doing as "
        "possible so the bug can be re-created and fixed.";
    prompter.Ask(text, kBugAlertTitle, PromptButtons::Ok, PromptIcon::Warning, PromptAnswer::Ok);
    result = LastSession::NotShutDown;
  }
  std::filesystem::remove(file_, ec);  // failure to delete is of no consequence
  return result;
}

}  // namespace qlmw
