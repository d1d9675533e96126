#pragma once
// Reads the research jumper's values files (cam1Tech.vlo, cam2Tech.vlo,
// cam3Tech.vlo, as the compile writes them) back into the auto-research
// levels and starting research of the topics of a data set.

#include <string_view>

#include "model/DataSet.h"

namespace qlmw {

class ResearchJumperReader {
 public:
  // cam1Tech.vlo gives levels 5, 4 and 3 by the position of an entry in its
  // arrays and the counts per base setting it declares (numCleanTech ...,
  // and numCleanTech2 ... for the second array); cam2Tech.vlo then gives
  // level 2 and cam3Tech.vlo level 1 to the topics they name that no earlier
  // file of this run gave a level. A BaseRes entry marks its topic as
  // starting research. Topics are found by ID; unknown ones are skipped.
  // Returns the number of topics that got a level or the starting mark.
  static int Read(DataSet& data, std::string_view cam1, std::string_view cam2, std::string_view cam3);
};

}  // namespace qlmw
