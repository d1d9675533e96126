#pragma once
// Values in activity log lines. A value a caller did not write itself (a
// path, an ID, a name, a number, a message from elsewhere) is wrapped before
// it joins a line, so the log writes it exactly as it is: braces and
// backslashes in it are escaped once and can never open, close or end a
// group of the document, and it is never taken for a block mark.

#include <filesystem>
#include <string>
#include <string_view>

namespace qlmw {

// Bytes that set off a wrapped value inside a line. They never occur in a
// wrapped value itself (control characters are blanked there).
inline constexpr char kLogValueMark = '\x01';   // Windows-1252 value follows
inline constexpr char kLogNativeMark = '\x02';  // native (UTF-8) text follows
inline constexpr char kLogEndMark = '\x03';     // end of the value

// A Windows-1252 value (ID, name, number, message) for a log line.
std::string LogValue(std::string_view cp1252);

// A native path for a log line; the log shows it with every character as
// typed, whatever code page the document uses.
std::string LogPath(const std::filesystem::path& path);

// Native (UTF-8) text for a log line, such as the command line.
std::string LogNativeText(std::string_view utf8);

// The line as its caller meant it: value marks dropped, values as given.
// For sinks that keep plain text (tests).
std::string PlainLogText(std::string_view line);

}  // namespace qlmw
