#pragma once
// Rebuilding default data from the game's stats files: the entries of the
// Debug menu's "Rebuild Database" (and its "Research Tree") with the reader
// each runs, the gathering of the files a reader wants in its order, and
// bringing a family read into a scratch data set into a project as its
// customised items ("Import TXT Data").

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compile/StatsReading.h"
#include "model/DataSet.h"
#include "model/Project.h"

namespace qlmw {

struct RebuildEntry {
  std::string_view Entry;             // menu text
  const StatsReaderDesc* Reader;      // null: the entry rebuilds nothing
  std::vector<int> Families;          // families the reader replaces, the one it is named for first
  std::vector<int> Editors;           // editor codes whose default lists are renewed
  bool Terrain = false;               // the reader replaces the terrain table
};

class DatabaseRebuild {
 public:
  // "Rebuild Database" entry 0..13 (11 is the "Research Tree" submenu and
  // has no reader of its own); nullptr for other indexes.
  static const RebuildEntry* Entry(int index);
  // "Research Tree" entry 0..3.
  static const RebuildEntry* ResearchEntry(int index);
  // The entry named for family (the reader of its own files, such as the
  // messages entry for research messages), else the first whose reader
  // replaces it; nullptr when none does.
  static const RebuildEntry* EntryOfFamily(int family);
  // The entry of the terrain table.
  static const RebuildEntry& TerrainEntry();
  // Every entry with a reader, in the order a whole stats folder is read:
  // sensors, ECMs and repair systems before the templates and structures
  // that look them up, functions before structures, the research tree last.
  static std::vector<const RebuildEntry*> EveryEntry();

  // Finds a file: name, and whether it is the first of the reader (asked
  // for even when found). nullopt: not given (cancelled or missing).
  using Locate = std::function<std::optional<std::filesystem::path>(std::string_view name, bool first)>;

  // Gathers the reader's files in its order and runs it on data. A required
  // file that is not given ends the run with data unchanged (Error 53 and
  // the file's name); an optional one is skipped. A file wanted only beside
  // the others is looked for in the folder of the last file found, never
  // asked for.
  static StatsReadResult Run(const StatsReaderDesc& reader, DataSet& data, const Locate& locate, StatsReadEnv& env);

  // Runs the entry's reader as Run does, then applies an AutoEnable.vlo
  // found beside its files to the entry's families, and gives every item
  // read that data held before the values the stats files cannot carry
  // (UncarriedFields), so that reading back what a compile wrote changes
  // nothing.
  static StatsReadResult RunEntry(const RebuildEntry& entry, DataSet& data, const Locate& locate,
                                  StatsReadEnv& env);

  // Adds to the project every item of family in scratch (but the null
  // item) that the standard lacks or holds differently: a listed item of
  // that ID is replaced, any other is added. Returns the number of items
  // brought in.
  static int MergeFamily(Project& project, const DataSet& defaults, int family, const DataSet& scratch);
  // Each terrain row of scratch that differs from the standard's becomes
  // the project's row, marked customised; rows equal to the standard's
  // leave the project's as they are. Returns the number of rows brought in.
  static int MergeTerrain(Project& project, const DataSet& defaults, const DataSet& scratch);
};

// True when a file name meets a wanted name: the same in any letter case,
// or, for a wanted name beginning with "*", ending with the rest of it.
bool MatchesResourceName(std::string_view fileName, std::string_view wanted);

// The file of folder that meets the wanted name, or nullopt.
std::optional<std::filesystem::path> FindResourceFile(const std::filesystem::path& folder, std::string_view wanted);

}  // namespace qlmw
