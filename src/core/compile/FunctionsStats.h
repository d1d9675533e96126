#pragma once
// The layout of Functions.txt and Upgrades.txt: one column table per
// function type. Their compile step and their reader.

#include "compile/StatsFile.h"
#include "compile/StatsReading.h"
#include "compile/StatsStep.h"

namespace qlmw {

class FunctionsStats {
 public:
  // The columns of a function of the type (1 to 20); null for any other type.
  static const StatsFile* TypeFile(int type);
  // The columns of a function record, by its type; null when it has none.
  static const StatsFile* LayoutOf(const ItemRecord& function);
  // The columns a line is written with, by its first column; null when that
  // names no type.
  static const StatsFile* LayoutOfLine(std::string_view line);

  // Functions.txt with every function of types 1 to 20 in the data set's
  // order; with "Sorted Functions Data" the upgrades (types 8 and up) go to
  // Upgrades.txt instead. Wall functions carry 52, 54, ... in file order.
  static StatsStepDesc Step();

  // Functions.txt, then Upgrades.txt when given, into the function list (no
  // null item): each line's type from its first column (lines of an unknown
  // type are skipped), the record set up for that type and its values read.
  static const StatsReaderDesc& Reader();
  static StatsReadResult ReadFunctions(DataSet& data, const StatsSources& files, StatsReadEnv& env);
  // One file's text; the list is emptied first unless append is set.
  static StatsReadResult ReadFunctions(DataSet& data, std::string_view text, StatsReadEnv& env,
                                       std::string_view fileName = "Functions.txt", bool append = false);
};

}  // namespace qlmw
