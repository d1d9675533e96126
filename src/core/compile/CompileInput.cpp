/*
 * Builds a compile's input from a project and a standard.
 */
#include "compile/CompileInput.h"

#include "databases/Standard.h"

namespace qlmw {

CompileInput CompileInput::From(const Project& project, const Standard& standard) {
  CompileInput in;
  in.project = &project;
  in.standardData = &standard.Data;
  in.standardName = standard.Name;
  // Both of the standard's lists are read from index 1, so element 0 is never copied.
  for (std::size_t i = 1; i < standard.PrereqMods.size(); ++i) in.baseArchives.push_back(standard.PrereqMods[i]);
  for (std::size_t i = 1; i < standard.UsedWrfs.size(); ++i) {
    int index = standard.UsedWrfs[i];
    // Used indices outside 1 to WrfCount are skipped and not reported.
    if (index < 1 || index > standard.WrfCount()) continue;
    const WrfEntry& e = standard.Wrfs[static_cast<std::size_t>(index)];
    in.usedWrfs.push_back({e.ID, e.WrfFile, e.Lines});
  }
  return in;
}

}  // namespace qlmw
