/*
 * Assembles the packer's program name and argument list from the mod's options, and renders that
 * list as a single line for display.
 */
#include "compile/PackerCommand.h"

#include "base/NativePath.h"
#include "compile/WdgOptionFlags.h"

namespace qlmw {

std::string MakeWdgProgramName() { return "MakeWDG" + std::string(kExeSuffix); }
std::string ShellWdgProgramName() { return "ShellWDG" + std::string(kExeSuffix); }

PackerCommand PackerCommand::Build(const WdgOptions& options, const std::vector<WdgRef>& baseArchives,
                                   const std::filesystem::path& outputPath, bool shellWdgExists) {
  PackerCommand c;
  if (shellWdgExists && (options.Flags & kWdgFlagRegister) != 0) {
    c.Program = ShellWdgProgramName();
    c.Args.push_back("-reg");
  } else {
    c.Program = MakeWdgProgramName();
  }
  c.Args.push_back("-o");
  c.Args.push_back(Utf8Path(outputPath));
  c.Args.push_back("-x");
  c.Args.push_back(std::to_string(options.Number));
  c.Args.push_back(options.ModName);
  auto required = [&](const WdgRef& r) {
    c.Args.push_back("-s");
    c.Args.push_back(std::to_string(r.Number));
    c.Args.push_back(r.ModName);
  };
  // Base archives come before corequisites, and each is added as its own "-s number name" triple.
  for (const WdgRef& r : baseArchives) required(r);
  for (const WdgRef& r : options.Corequisites) required(r);
  c.Args.push_back("-w");
  c.Args.push_back("*.wrf");
  return c;
}

std::string PackerCommand::Text() const {
  std::string t = Program;
  for (std::size_t i = 0; i < Args.size(); ++i) {
    t += ' ';
    // Only the argument that follows an "-o" is wrapped in double quotes; every other argument
    // appears as it is.
    bool quoted = i > 0 && Args[i - 1] == "-o";
    if (quoted) t += '"';
    t += Args[i];
    if (quoted) t += '"';
  }
  return t;
}

}  // namespace qlmw
