#pragma once
// The command line: built as one text from the program's arguments and read
// for its options. It stays native text (UTF-8 on Linux) like the paths in
// it; the options themselves are plain ASCII.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace qlmw {

// The switch that makes the hidden debug functions visible (exact case).
inline constexpr const char* kDebugSwitch = "-unlockdebugmenusquickly";

// What the command line asks for.
struct CommandLineOptions {
  bool testScript = false;       // "-testscript": splash debug mode
  std::string testScriptName;    // the script to debug; empty: pick one
  std::string scriptName;        // "-script:" name, empty for the default
  std::filesystem::path projectPath;  // project to load after start-up
  bool debugFunctions = false;   // the debug switch occurs
};

// Joins the arguments after the program name with blanks. An argument
// "-file:" + path whose quotes the shell removed gets them back
// ("-file:\"path\""), so a path with blanks survives.
std::string BuildCommandLine(const std::vector<std::string>& args);

// Tells whether a path names an existing file.
using FileExistsFn = std::function<bool(const std::filesystem::path&)>;

// Reads the options from the command line text. fileExists tells whether a
// path names an existing file (the whole line may be a project path).
CommandLineOptions ParseCommandLine(std::string_view commandLine, const FileExistsFn& fileExists);

// True if path names an existing file whose name contains ".wew" (lower case).
bool IsProjectFileName(const std::filesystem::path& path, const FileExistsFn& fileExists);

}  // namespace qlmw
