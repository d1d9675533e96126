#pragma once
// One column of a game stats file: how it is written from an item and how it
// is read back into one. A file's layout is a plain array of these, so the
// writer, the file reader and the one-line codec all follow the same table.
// Common columns come from the makers in StatsColumns.h; a special column
// (a conditional zero, a derived value, a look-up in another family) is a
// small named function next to its file's table.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Interfaces.h"
#include "model/DataSet.h"
#include "model/ItemRecord.h"
#include "model/Vocabulary.h"

namespace qlmw {

struct StatsColumn;
struct CompileInput;
class ItemIndex;

// What a column sees when it is written.
struct StatsRow {
  const ItemRecord& Item;
  const DataSet* Data = nullptr;           // the data set compiled (look-ups in other families); may be null
  const WarheadChart* Warheads = nullptr;  // the standard's chart (warhead game names); may be null
  int Row = 0;        // index of the item in the order the file's lines are taken from, from 0
  int Line = 0;       // index of the line in its file, from 0
  int LayoutLine = 0; // index among the file's lines written by the same column table, from 0
  const ItemIndex* Index = nullptr;        // finds items of Data by ID; null: searched
  const CompileInput* Input = nullptr;     // the compile, when there is one
};

// What a column sees when it is read: the line's columns (from 0) and where
// the record's look-ups and messages go.
struct StatsReadContext {
  const DataSet* Data = nullptr;          // the data set being filled (look-ups); may be null
  const WarheadChart* Warheads = nullptr; // warhead game names; may be null
  Prompter* Messages = nullptr;           // "Invalid ... type" notices; null shows none
  const ItemIndex* Index = nullptr;       // finds items of Data by ID; null: searched
  // The name the user knows a column by (1-based, as "format.dtb" names
  // them); empty or unset: the column's own title.
  std::function<std::string(int column)> ColumnName;
};

struct StatsCell {
  std::string_view Text;                       // this column
  const std::vector<std::string_view>& Cols;   // the whole line, from 0
  const StatsColumn& Column;
  StatsReadContext& Context;
};

// Appends the column's value to out. False when the stored value has no
// place in the file (a number outside its word table).
using ColumnPut = bool (*)(const StatsRow& row, const StatsColumn& column, std::string& out);
// Stores the column's text into the record; 0, or a classic error number
// (13 not a number, 6 too large). Must change nothing when it fails.
using ColumnTake = int (*)(ItemRecord& item, const StatsCell& cell);

struct StatsColumn {
  std::string_view Title;    // what the column holds, for messages ("cost")
  ColumnPut Put = nullptr;
  ColumnTake Take = nullptr; // null: the column is written but not read back
  int Index = 0;             // the Parms or Stris index the column works on
  std::uint32_t Bit = 0;     // the flag bit the column works on
  WordList Words{};          // the word table of the column
  std::string_view Text{};   // a fixed text (written as it is)
  std::string_view IfMissing{};  // read as this text when the line is short; empty: a short line is an error
};

}  // namespace qlmw
