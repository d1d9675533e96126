#pragma once
// Reads a whole stats file of one-line items back into a family's list, by
// the file's column table, and the shared steps of every reader: the check
// that the required files were given and Names.txt for the families read.

#include <functional>
#include <string_view>
#include <vector>

#include "compile/StatsFile.h"
#include "compile/StatsReading.h"

namespace qlmw {

class StatsFileReader {
 public:
  // Replaces the items of the file's family in data with the lines of text,
  // each read into a fresh record (empty lines are skipped). With a nullId,
  // slot 1 is kept for the null item from the start (a fresh record with
  // that ID) and the line with that ID fills it, so it never overwrites an
  // item read before it; every other line is appended. The family's list of
  // customised items is emptied, as its slots no longer hold the same items.
  // Reading stops at the first line that cannot be read; the items read
  // before it stay. perLine, when given, is called with each record read and
  // its line's columns, for what the columns alone cannot say (links to
  // companion files).
  using PerLine = std::function<void(ItemRecord& record, const std::vector<std::string_view>& cols)>;
  static StatsReadResult ReadItems(const StatsFile& file, DataSet& data, std::string_view text,
                                   std::string_view nullId, StatsReadEnv& env, const PerLine& perLine = {});

  // The result of a line that cannot be read (error number e), naming the
  // file, the line and, when known (from 1), the column and its title.
  static StatsReadResult LineError(std::string_view file, int line, int e, int column = 0,
                                   std::string_view title = {});
  // The same for a line read by the column table of file.
  static StatsReadResult LineError(const StatsFile& file, int line, int e, int column);

  // An error naming the first required file of desc that files lacks; Ok
  // when all are there.
  static StatsReadResult CheckRequired(const StatsReaderDesc& desc, const StatsSources& files);

  // Applies the given Names.txt (if any, and if env has a names reader) to
  // the families in order, with one Log.Txt for all of them.
  static void ApplyNames(DataSet& data, const std::vector<Family>& families, const StatsSources& files,
                         StatsReadEnv& env);
};

}  // namespace qlmw
