#pragma once
// The command that runs the packer on the staged files.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "model/Project.h"

namespace qlmw {

// The packer programs as they lie in the staging folder.
#ifdef _WIN32
inline constexpr std::string_view kExeSuffix = ".exe";
#else
inline constexpr std::string_view kExeSuffix = "";
#endif
std::string MakeWdgProgramName();   // "MakeWDG" (".exe" on Windows)
std::string ShellWdgProgramName();  // "ShellWDG" (".exe" on Windows)

struct PackerCommand {
  std::string Program;             // program file name in the staging folder
  std::vector<std::string> Args;   // one argument each, no quoting

  // Builds the command: ShellWDG with "-reg" when it exists and the mod asks
  // to be registered, else MakeWDG; then -o with the output path, -x with the
  // mod's priority and internal name, -s for each base archive of the
  // standard and then each corequisite, and -w *.wrf.
  static PackerCommand Build(const WdgOptions& options, const std::vector<WdgRef>& baseArchives,
                             const std::filesystem::path& outputPath, bool shellWdgExists);

  // The command as one line for logs and messages, with the output path in
  // double quotes: MakeWDG -o "/x/My.wdg" -x 20 MyMod -s 0 quarsel -w *.wrf
  std::string Text() const;
};

}  // namespace qlmw
