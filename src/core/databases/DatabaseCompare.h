#pragma once
// Lists the records of one file that another lacks.  Databases are compared
// by meaning: both are loaded and records of the same section compared as
// whole records, matched by ID.  Game stats text files (".txt") are compared
// line by line, each non-empty line a record.

#include <filesystem>
#include <string>
#include <vector>

#include "model/DataSet.h"

namespace qlmw {

struct CompareSection {
  std::string Name;                  // "Weps", "Terrain", "Text" ...
  std::vector<std::string> Records;  // as written in a database (or the line)
};

struct CompareResult {
  std::vector<CompareSection> Sections;

  int Count() const;
  // The sections with their records, for the comparison file.
  std::string Text() const;
  // "Found 2 differences between the two files" or "There are no
  // differences between the two files".
  std::string Summary() const;
};

// Records of file1 that file2 lacks.  chassis, when given, lists chassis
// that propulsion records may name besides those of the two files (their
// model triples are kept only for known chassis).  False with a message when
// a file cannot be read or is no database, or both are the same file.
bool CompareFiles(const std::filesystem::path& file1, const std::filesystem::path& file2, const DataSet* chassis,
                  CompareResult& result, std::string& error);

}  // namespace qlmw
