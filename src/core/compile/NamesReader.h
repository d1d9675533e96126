#pragma once
// Reads a game's Names.txt to give items their display names.

#include <filesystem>
#include <string>
#include <vector>

#include "base/Interfaces.h"
#include "model/DataSet.h"

namespace qlmw {

class NamesReader {
 public:
  // The first missing name of each Apply asks prompter whether to log the
  // misses; on Yes they go to "Log.Txt" in logFolder (the program folder).
  NamesReader(Prompter& prompter, std::filesystem::path logFolder)
      : prompter_(prompter), logFolder_(std::move(logFolder)) {}

  // Sets the Name of every item of table whose ID the file names. An empty
  // path or a missing file changes nothing. Items not found keep their name.
  void Apply(FamilyTable& table, const std::filesystem::path& namesFile);

  // The same on text already read (namesFile is only quoted in Log.Txt).
  void ApplyText(FamilyTable& table, const std::string& text, const std::filesystem::path& namesFile);

  // The same for several families read together: each asks at its first
  // missing name, and the misses of all of them go into one Log.Txt, a block
  // per family, so a later family never overwrites an earlier one's report.
  void ApplyText(const std::vector<FamilyTable*>& tables, const std::string& text,
                 const std::filesystem::path& namesFile);

  // The name given to id by the text, or false when the text has no line
  // for it (a line feed, the ID and a tab, or else a blank, then a quoted name).
  static bool FindName(const std::string& text, const std::string& id, std::string& name);

 private:
  Prompter& prompter_;
  std::filesystem::path logFolder_;
};

}  // namespace qlmw
