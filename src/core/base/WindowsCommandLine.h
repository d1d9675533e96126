#pragma once
// The command line a Windows program is started with. Windows passes one
// string, and the started program splits it into arguments again by the
// rules of the C runtime (CommandLineToArgvW): blanks separate, double
// quotes group, backslashes escape a double quote only when they come right
// before one. Quoting by exactly those rules gives the program back the very
// arguments (no shell ever reads the line). Compiled everywhere so the rules
// are tested everywhere.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qlmw {

// One argument quoted for the line; empty arguments become "".
std::string QuoteWindowsArgument(std::string_view arg);

// program (quoted as the program name, which knows no escapes) followed by
// each quoted argument, separated by blanks. Nothing when the line cannot
// carry them: a program name holding a double quote, or a NUL anywhere.
std::optional<std::string> WindowsCommandLine(std::string_view program, const std::vector<std::string>& args);

// The arguments a program reads back from a command line, by the rules of
// the C runtime (used to test the quoting against the parser).
std::vector<std::string> SplitWindowsCommandLine(std::string_view line);

}  // namespace qlmw
