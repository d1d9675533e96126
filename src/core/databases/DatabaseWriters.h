#pragma once
// The database writers: each writes one family (or a pair) of a data set
// into "<Kind> - <standard ID>.dtb", in New sections of the record layouts
// the loader reads, so that every written file loads back to the same data.

#include <array>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/DataSet.h"

namespace qlmw {

struct DatabaseWriterInfo {
  int MenuIndex;                 // entry of the "Save Database" menu, -1 for none
  std::string_view Entry;        // menu text
  std::string_view FilePrefix;   // "Weapons" ...; empty: the entry writes nothing
  std::array<int, 2> Families;   // families written (0 = none); both are chosen by either
  bool Terrain = false;          // writes the terrain table
};

// Every writer in menu order, entries that write nothing included, then
// the writers that have no menu entry.
std::span<const DatabaseWriterInfo> DatabaseWriterTable();

// The writer of a family (1..14), nullptr when the family has none.
const DatabaseWriterInfo* FindDatabaseWriter(int family);
// The writer of the terrain table.
const DatabaseWriterInfo& TerrainDatabaseWriter();

// "Weapons - <ID>.dtb", with characters that are not allowed in a file name
// replaced by "_".
std::string DatabaseFileName(const DatabaseWriterInfo& writer, std::string_view standardId);

// The whole text of the writer's file.  False with a message naming the
// item and the field when a value cannot be written.  What was left out
// (a slot without an item) and what the file cannot hold (DatabaseLosses)
// is told in `notices`, one line each.
bool BuildDatabaseText(const DatabaseWriterInfo& writer, const DataSet& data, std::string& bytes, std::string& error,
                       std::vector<std::string>* notices = nullptr);

// What the writer's file cannot hold of data, one text per value, naming the
// item: "Weapons \"QW-Mortar\": the blast flag without a blast radius
// reloads cleared". The file is written all the same; the caller shows the
// list, so that nothing is dropped silently.
std::vector<std::string> DatabaseLosses(const DatabaseWriterInfo& writer, const DataSet& data);

class DtbRecordWriter;

// The two neighbour IDs of an Edit record: the item to precede it and the
// item to follow it.
struct Neighbours {
  std::string Before;
  std::string After;
};

// Writes one record of a section ("Weps" ...) with its trailing lines
// (propulsion triples, research entries); with nbr, as an Edit record.
// Template components are written as they stand.
void WriteItemRecord(DtbRecordWriter& w, std::string_view section, const ItemRecord& r, const Neighbours* nbr);

// "New.Units.201", "Edit.Weps" ...: the section line with the version the
// writers use for the section.
std::string SectionLine(std::string_view mode, std::string_view section);

// False for the functions the writers leave out (types 0 and 25).
bool IsWrittenFunction(const ItemRecord& function);

// Builds the text and writes it atomically into folder.  A writer without
// a file succeeds without writing.  written receives the path.
bool SaveDatabase(const std::filesystem::path& folder, const DatabaseWriterInfo& writer, std::string_view standardId,
                  const DataSet& data, std::filesystem::path* written, std::string& error,
                  std::vector<std::string>* notices = nullptr);

}  // namespace qlmw
