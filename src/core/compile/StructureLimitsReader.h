#pragma once
// Reads the structure limits of a game's multi-player limits script (a
// "*multilim.vlo" values file and "multilim.slo") into the quantity limits
// of the structures of a data set.

#include <string_view>

#include "model/DataSet.h"

namespace qlmw {

class StructureLimitsReader {
 public:
  // Each values line (not a "//" comment) holding STRUCTURESTAT binds the
  // variable named by its first word to the structure ID between its double
  // quotes. Each script line calling setStructureLimits(variable, limit, ...)
  // gives the bound structure, when the data set has it, that limit as its
  // quantity limit, when above 0. Returns the number of limits set.
  static int Read(DataSet& data, std::string_view values, std::string_view script);
};

}  // namespace qlmw
