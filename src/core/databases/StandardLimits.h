#pragma once
// The load report's part about values a project file cannot hold: a
// standard may carry numbers and texts beyond what a project keeps (a cost
// above 32767, a name of 70 characters, a structure 20 tiles wide).  They
// are compiled as the standard gives them while the item is not customised;
// customising the item clamps them (model/ValueGate.h), so the user hears
// of each when the standard loads.

#include <set>
#include <string>
#include <string_view>

#include "model/DataSet.h"

namespace qlmw {

class StandardLimits {
 public:
  // Reports a load warning for every value of `data` past what a project
  // file holds that was not reported before, naming `file` (the database
  // just loaded into `data`, as DtbDisplayName gives it), the section, the
  // item and the value.  Returns how many it reported.
  int Report(const DataSet& data, std::string_view file);

 private:
  std::set<std::string> reported_;
};

}  // namespace qlmw
