/*
 * Joins the program's arguments into one line and reads the options back by searching the line for
 * each switch, ignoring case, so switches may come in any order. The project path is taken, in
 * order of preference, from the whole line when it names an existing .wew file, then from a line
 * wrapped in quotes, then from the quoted -file: argument that BuildCommandLine restores.
 */
#include "shell/CommandLine.h"

#include "base/NativePath.h"
#include "base/StringUtil.h"

namespace qlmw {
namespace {

std::size_t FindNoCase(std::string_view text, std::string_view needle) {
  if (needle.size() > text.size()) return std::string_view::npos;
  for (std::size_t i = 0; i + needle.size() <= text.size(); ++i) {
    if (EqualsNoCase(text.substr(i, needle.size()), needle)) return i;
  }
  return std::string_view::npos;
}

// The text from pos up to the next blank or the end.
std::string WordAt(std::string_view text, std::size_t pos) {
  if (pos >= text.size()) return {};
  std::size_t end = text.find(' ', pos);
  if (end == std::string_view::npos) end = text.size();
  return std::string(text.substr(pos, end - pos));
}

}  // namespace

std::string BuildCommandLine(const std::vector<std::string>& args) {
  std::string line;
  for (const auto& arg : args) {
    if (!line.empty()) line += ' ';
    // The size check passes over a bare "-file:" and the quote check leaves an already quoted path
    // alone, so -file:C:/a b.wew becomes -file:"C:/a b.wew".
    if (StartsWithNoCase(arg, "-file:") && arg.size() > 6 && arg[6] != '"') {
      line += arg.substr(0, 6) + "\"" + arg.substr(6) + "\"";
    } else {
      line += arg;
    }
  }
  return line;
}

bool IsProjectFileName(const std::filesystem::path& path, const FileExistsFn& fileExists) {
  return !path.empty() && Utf8Path(path.filename()).find(".wew") != std::string::npos && fileExists &&
         fileExists(path);
}

CommandLineOptions ParseCommandLine(std::string_view line, const FileExistsFn& fileExists) {
  CommandLineOptions o;
  constexpr std::string_view kTest = "-testscript";
  std::size_t at = FindNoCase(line, kTest);
  if (at != std::string_view::npos) {
    o.testScript = true;
    // One separator character, then the name.
    std::size_t name = at + kTest.size() + 1;
    if (name <= line.size()) o.testScriptName = WordAt(line, name);
  }
  constexpr std::string_view kScript = "-script:";
  at = FindNoCase(line, kScript);
  if (at != std::string_view::npos) o.scriptName = WordAt(line, at + kScript.size());

  std::string whole(line);
  constexpr std::string_view kFile = "-file:\"";
  if (IsProjectFileName(PathFromUtf8(whole), fileExists)) {
    o.projectPath = PathFromUtf8(whole);
  } else if (whole.size() >= 2 && whole.front() == '"' && whole.back() == '"') {
    o.projectPath = PathFromUtf8(whole.substr(1, whole.size() - 2));
  } else if ((at = FindNoCase(line, kFile)) != std::string_view::npos) {
    std::size_t start = at + kFile.size();
    std::size_t end = line.find('"', start);
    // Without a closing quote, no path is taken.
    if (end != std::string_view::npos) o.projectPath = PathFromUtf8(line.substr(start, end - start));
  }
  // Unlike the other switches, the debug switch matches only in exact case.
  o.debugFunctions = line.find(kDebugSwitch) != std::string_view::npos;
  return o;
}

}  // namespace qlmw
