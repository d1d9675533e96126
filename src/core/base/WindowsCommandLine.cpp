/*
 * Builds and parses Windows command lines by the C runtime's splitting rules. QuoteWindowsArgument
 * escapes one argument. WindowsCommandLine puts the quoted program name first and joins the quoted
 * arguments with blanks. SplitWindowsCommandLine reverses this, so the quoting can be checked
 * against it.
 */
#include "base/WindowsCommandLine.h"

namespace qlmw {

std::string QuoteWindowsArgument(std::string_view arg) {
  // Non-empty text without blanks, tabs, newlines, vertical tabs or quotes needs no quoting. An
  // empty argument falls through and becomes "", so it still counts as one argument.
  if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string_view::npos) return std::string(arg);
  std::string out = "\"";
  std::size_t backslashes = 0;
  for (char c : arg) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    if (c == '"') {
      // Backslashes before a quote are doubled, and the quote escaped.
      out.append(backslashes * 2 + 1, '\\');
    } else {
      out.append(backslashes, '\\');
    }
    backslashes = 0;
    out.push_back(c);
  }
  // Backslashes before the closing quote are doubled so that it stays one.
  out.append(backslashes * 2, '\\');
  out.push_back('"');
  return out;
}

std::optional<std::string> WindowsCommandLine(std::string_view program, const std::vector<std::string>& args) {
  // The program name is read up to the next quote with no escapes, so a quote inside it cannot be
  // carried. A NUL would end the string Windows receives.
  if (program.find('"') != std::string_view::npos || program.find('\0') != std::string_view::npos) {
    return std::nullopt;
  }
  std::string line = "\"" + std::string(program) + "\"";
  for (const std::string& a : args) {
    if (a.find('\0') != std::string::npos) return std::nullopt;
    line += ' ';
    line += QuoteWindowsArgument(a);
  }
  return line;
}

std::vector<std::string> SplitWindowsCommandLine(std::string_view line) {
  std::vector<std::string> out;
  std::size_t i = 0;
  // The program name: up to the next quote when quoted, else to a blank.
  std::string name;
  // Backslashes in the program name are plain characters; only the arguments use escapes.
  if (i < line.size() && line[i] == '"') {
    ++i;
    while (i < line.size() && line[i] != '"') name.push_back(line[i++]);
    if (i < line.size()) ++i;
  } else {
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') name.push_back(line[i++]);
  }
  out.push_back(name);
  while (true) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    std::string arg;
    bool quoted = false;
    while (i < line.size()) {
      char c = line[i];
      if (!quoted && (c == ' ' || c == '\t')) break;
      if (c == '\\') {
        std::size_t n = 0;
        while (i < line.size() && line[i] == '\\') {
          ++n;
          ++i;
        }
        // n backslashes before a quote give n/2 backslashes. An odd n also makes the quote
        // literal, while an even n leaves the quote to open or close quoting. Three backslashes
        // and a quote give one backslash and a quote.
        if (i < line.size() && line[i] == '"') {
          arg.append(n / 2, '\\');
          if (n % 2 == 1) {
            arg.push_back('"');
            ++i;
          }
        } else {
          arg.append(n, '\\');
        }
        continue;
      }
      if (c == '"') {
        // Inside quotes, "" is a literal quote (and the quotes go on).
        if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
          arg.push_back('"');
          i += 2;
          continue;
        }
        quoted = !quoted;
        ++i;
        continue;
      }
      arg.push_back(c);
      ++i;
    }
    out.push_back(arg);
  }
  return out;
}

}  // namespace qlmw
