#pragma once
// Everything a compile reads: the project and what it needs of the current
// standard. Only the project and the standard feed the writers.

#include <string>
#include <vector>

#include "compile/WrfListTemplate.h"
#include "model/DataSet.h"
#include "model/Project.h"

namespace qlmw {

struct Standard;

struct CompileInput {
  const Project* project = nullptr;          // the open project (its data set is compiled)
  const DataSet* standardData = nullptr;     // the standard's default data set
  std::string standardName;                  // the standard's display name
  std::vector<WdgRef> baseArchives;          // the standard's prerequisite mods, in order
  std::vector<WrfListTemplate> usedWrfs;     // the WRF entries the standard uses, in order

  // The input for compiling project against standard: the standard's
  // prerequisite mods and its used WRF entries in their order (entries it
  // defines but does not use are left out).
  static CompileInput From(const Project& project, const qlmw::Standard& standard);

  const Project& Proj() const { return *project; }
  const DataSet& Data() const { return project->Data; }
  const DataSet& Defaults() const { return *standardData; }
  // True when the project lists at least one item of the family.
  bool Customises(int family) const { return Data().Table(family).ListCount() > 0; }
};

}  // namespace qlmw
