#pragma once
// Paths stay native from the command line to the file system; these helpers
// are the only places where a path meets the Windows-1252 text of the core.

#include <filesystem>
#include <string>
#include <string_view>

namespace qlmw {

// A path from UTF-8 text (command-line arguments, settings, messages) and
// back. Every narrow path string in the program is UTF-8; the plain
// std::string conversions of std::filesystem use the ANSI code page on
// Windows and would lose letters. On Windows, bytes that are not UTF-8 are
// read as Windows-1252.
std::filesystem::path PathFromUtf8(std::string_view utf8);
std::string Utf8Path(const std::filesystem::path& path);

// The path as Windows-1252 text for messages and status lines. A character
// that code page cannot hold is shown as "?"; the path itself is untouched.
std::string DisplayPath(const std::filesystem::path& path);

// The file name of path for display, as DisplayPath.
std::string DisplayFileName(const std::filesystem::path& path);

// A path read back from a settings file. Entries are written as native
// (UTF-8) text; older files hold Windows-1252 bytes, which are recognised by
// not being valid UTF-8 and converted.
std::string PathFromStoredText(std::string_view stored);

// A file name as a project stores it (the mod's archive, its corequisites),
// as UTF-8 text. Projects keep Windows-1252 bytes, but older qlmwc versions
// stored the UTF-8 of their command line unconverted: a name that is valid
// UTF-8 is read as UTF-8, anything else as Windows-1252.
std::string StoredFileNameUtf8(std::string_view stored);

// The same name as a path, with the same letters on every system.
std::filesystem::path PathFromStoredFileName(std::string_view stored);

// The same name as Windows-1252 text for messages; a letter that code page
// cannot hold is shown as "?".
std::string StoredFileNameText(std::string_view stored);

}  // namespace qlmw
