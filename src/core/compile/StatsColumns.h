#pragma once
// Makers of the common stats-file columns. A file's table is a list of calls
// to these, plus Special columns for what no maker covers.

#include <cstdint>
#include <string>
#include <string_view>

#include "compile/StatsColumn.h"

namespace qlmw {

namespace stats_col {

// The internal ID. ReadAlsoName: reading sets the Name to the ID as well.
StatsColumn Id(bool readAlsoName = true);
// The tech level text ("Level One-Two") of flag bits 1, 2, 4; reading
// replaces those three bits by the parse of the text ("All", "One" ...).
StatsColumn Tech();
// Parms(index) as a whole number; reading rounds to the nearest whole number.
StatsColumn Parm(std::string_view title, int index);
// Stris(index) as it stands.
StatsColumn Stri(std::string_view title, int index);
// Parms(index) as the word at that place of words; a value outside the table
// cannot be written. Reading looks the word up in any case and leaves the
// value as it was when the word is unknown.
StatsColumn Word(std::string_view title, int index, WordList words);
// A flag bit as "YES" or "NO"; reading clears it for "NO" (any case) and sets
// it for anything else.
StatsColumn YesNo(std::string_view title, std::uint32_t bit);
// A flag bit as "1" or "0"; reading sets it for a number other than 0 and
// fails on a text that is no number.
StatsColumn NumberFlag(std::string_view title, std::uint32_t bit);
// A flag bit as "1" or "0"; reading sets it for any text other than "0".
StatsColumn TextFlag(std::string_view title, std::uint32_t bit);
// A fixed text, written as it stands and ignored when read.
StatsColumn Fixed(std::string_view title, std::string_view text);
// A column with its own functions (take may be null: not read back).
StatsColumn Special(std::string_view title, ColumnPut put, ColumnTake take = nullptr);

}  // namespace stats_col

// Helpers for special columns.
namespace stats_put {
// Appends a whole number in plain decimal.
void Number(std::int64_t value, std::string& out);
}  // namespace stats_put

namespace stats_find {
// The item of the family with that ID in the row's (or the context's) data
// set, by FindItem's rules (excluded items are not found); null when absent.
const ItemRecord* Item(const StatsRow& row, Family family, std::string_view id);
const ItemRecord* Item(const StatsReadContext& context, Family family, std::string_view id);
// Its slot, 0 when absent.
int Slot(const StatsRow& row, Family family, std::string_view id);
}  // namespace stats_find

namespace stats_read {
// Shows a notice about a line (an OK box) when the context has a prompter.
void Notice(const StatsReadContext& context, const std::string& text);
}  // namespace stats_read

namespace stats_take {
// The text as a 32-bit whole number, rounded to the nearest; 0 or the
// classic error number (13 not a number, 6 outside 32 bits).
int Number(std::string_view text, std::int32_t& value);
// Sets or clears bit in flags.
void SetBit(std::uint32_t& flags, std::uint32_t bit, bool on);
}  // namespace stats_take

}  // namespace qlmw
