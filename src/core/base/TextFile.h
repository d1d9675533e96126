#pragma once
// Line-based 8-bit text files: read with CRLF or LF line ends, written with CRLF.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qlmw {

// Splits text at CRLF or LF; line ends are dropped. A line end at the very
// end does not start another (empty) line; empty text gives no lines.
std::vector<std::string> SplitLines(std::string_view text);

// Joins lines, each followed by CRLF.
std::string JoinCrlf(const std::vector<std::string>& lines);

// Reads a text file into lines (see SplitLines). Returns false with a
// message if the file cannot be read.
bool ReadTextFile(const std::filesystem::path& path, std::vector<std::string>& lines,
                  std::string* error = nullptr);

// Writes lines with CRLF line ends through a temporary file and rename.
bool WriteTextFile(const std::filesystem::path& path, const std::vector<std::string>& lines,
                   std::string* error = nullptr);

}  // namespace qlmw
