#pragma once
// Reads the auto-research levels and starting research of the topics of a
// data set from the game's own campaign scripts: Rules.vlo with the tech-3
// and tech-2 research values files.

#include <string_view>

#include "model/DataSet.h"

namespace qlmw {

class CampaignResearchReader {
 public:
  // Each topic named by cam3Tech.vlo gets level 1, then each named by
  // cam2Tech.vlo level 2 (cam2 may be empty text). Rules.vlo then gives its
  // defTech entries, in order, level 5 for the first numCleanTech of them,
  // 4 up to numBaseTech and 3 up to numDefTech, and its first numBaseRes
  // BaseRes entries the starting mark. The counts are read from the
  // "num..." lines wherever they stand. Topics are found by ID; unknown ones
  // are skipped. Returns the number of topics changed.
  static int Read(DataSet& data, std::string_view rules, std::string_view cam3, std::string_view cam2);
};

}  // namespace qlmw
