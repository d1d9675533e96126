/*
 * Provides the number codec, item look-up and notice helpers shared by stats columns, plus the
 * column makers. Each maker pairs a Put and a Take function over one field of ItemRecord: an Parm
 * or Stri index, a flag bit or a word table. A writer calls Put for each column of a file's table
 * and a reader calls Take, so both directions follow the same table.
 */
#include "compile/StatsColumns.h"

#include <charconv>

#include "base/Numeric.h"
#include "base/Rounding.h"
#include "base/StringUtil.h"
#include "compile/CompileError.h"
#include "compile/ItemIndex.h"
#include "model/ItemOps.h"

namespace qlmw {

void stats_put::Number(std::int64_t value, std::string& out) {
  // 24 bytes hold any int64 in decimal, which needs at most 20 characters with the sign.
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  out.append(buf, r.ptr);
}

int stats_take::Number(std::string_view text, std::int32_t& value) {
  double d = 0;
  if (!ParseDouble(text, d)) return kErrTypeMismatch;
  // Rounds half to even, e.g. "2.5" gives 2 and "3.5" gives 4; the range check comes before the
  // cast so an overflowing value is reported, not converted.
  double r = RoundHalfEven(d);
  if (r < -2147483648.0 || r > 2147483647.0) return kErrOverflow;
  value = static_cast<std::int32_t>(r);
  return 0;
}

void stats_take::SetBit(std::uint32_t& flags, std::uint32_t bit, bool on) {
  if (on) {
    flags |= bit;
  } else {
    flags &= ~bit;
  }
}

namespace {
int FindSlot(const DataSet* data, const ItemIndex* index, Family family, std::string_view id) {
  // When an index is given its result is returned as is; only the FindItem search has its
  // non-positive results mapped to 0.
  if (index) return index->Find(family, id);
  if (!data) return 0;
  int slot = FindItem(static_cast<int>(family), *data, id);
  return slot > 0 ? slot : 0;
}
}  // namespace

int stats_find::Slot(const StatsRow& row, Family family, std::string_view id) {
  return FindSlot(row.Data, row.Index, family, id);
}

const ItemRecord* stats_find::Item(const StatsRow& row, Family family, std::string_view id) {
  int slot = Slot(row, family, id);
  return slot > 0 ? &row.Data->Table(family).Items[static_cast<std::size_t>(slot)] : nullptr;
}

const ItemRecord* stats_find::Item(const StatsReadContext& context, Family family, std::string_view id) {
  int slot = FindSlot(context.Data, context.Index, family, id);
  return slot > 0 ? &context.Data->Table(family).Items[static_cast<std::size_t>(slot)] : nullptr;
}

void stats_read::Notice(const StatsReadContext& context, const std::string& text) {
  // Without a prompter a notice is dropped.
  if (context.Messages) {
    context.Messages->Ask(text, "", PromptButtons::Ok, PromptIcon::None, PromptAnswer::Ok);
  }
}

namespace stats_col {
namespace {

bool PutId(const StatsRow& row, const StatsColumn&, std::string& out) {
  out += row.Item.ID;
  return true;
}
int TakeId(ItemRecord& item, const StatsCell& cell) {
  item.ID = std::string(cell.Text);
  return 0;
}
int TakeIdAndName(ItemRecord& item, const StatsCell& cell) {
  item.ID = std::string(cell.Text);
  item.Name = item.ID;
  return 0;
}

bool PutTech(const StatsRow& row, const StatsColumn&, std::string& out) {
  out += TechLevelText(row.Item.Flags, TechForm::Long);
  return true;
}
int TakeTech(ItemRecord& item, const StatsCell& cell) {
  // Only the tech bits are replaced; the other flags keep their values.
  item.Flags = (item.Flags & ~kFlagTechMask) | ParseTechLevel(cell.Text);
  return 0;
}

bool PutParm(const StatsRow& row, const StatsColumn& c, std::string& out) {
  stats_put::Number(row.Item.Parm(c.Index), out);
  return true;
}
int TakeParm(ItemRecord& item, const StatsCell& cell) {
  std::int32_t v = 0;
  if (int e = stats_take::Number(cell.Text, v)) return e;
  item.SetParm(cell.Column.Index, v);
  return 0;
}

bool PutStri(const StatsRow& row, const StatsColumn& c, std::string& out) {
  out += row.Item.Stri(c.Index);
  return true;
}
int TakeStri(ItemRecord& item, const StatsCell& cell) {
  item.SetStri(cell.Column.Index, std::string(cell.Text));
  return 0;
}

bool PutWord(const StatsRow& row, const StatsColumn& c, std::string& out) {
  std::string_view w = VocabText(c.Words, row.Item.Parm(c.Index));
  // A value with no word in the table makes the write fail instead of producing an empty field.
  if (w.empty()) return false;
  out += w;
  return true;
}
int TakeWord(ItemRecord& item, const StatsCell& cell) {
  int i = VocabIndex(cell.Column.Words, cell.Text, true);
  // An unknown word leaves the parameter unchanged and still returns 0.
  if (i >= 0) item.SetParm(cell.Column.Index, i);
  return 0;
}

bool PutYesNo(const StatsRow& row, const StatsColumn& c, std::string& out) {
  out += (row.Item.Flags & c.Bit) ? "YES" : "NO";
  return true;
}
int TakeYesNo(ItemRecord& item, const StatsCell& cell) {
  // Anything but "NO" in any case sets the bit, including an empty field.
  stats_take::SetBit(item.Flags, cell.Column.Bit, !EqualsNoCase(cell.Text, "NO"));
  return 0;
}

bool PutBit(const StatsRow& row, const StatsColumn& c, std::string& out) {
  out += (row.Item.Flags & c.Bit) ? '1' : '0';
  return true;
}
int TakeNumberFlag(ItemRecord& item, const StatsCell& cell) {
  std::int32_t v = 0;
  if (int e = stats_take::Number(cell.Text, v)) return e;
  // The text is rounded first, so "0.4" clears the bit and "0.6" sets it.
  stats_take::SetBit(item.Flags, cell.Column.Bit, v != 0);
  return 0;
}
int TakeTextFlag(ItemRecord& item, const StatsCell& cell) {
  // Only the exact text "0" clears the bit; "0.0" sets it.
  stats_take::SetBit(item.Flags, cell.Column.Bit, cell.Text != "0");
  return 0;
}

bool PutFixed(const StatsRow&, const StatsColumn& c, std::string& out) {
  out += c.Text;
  return true;
}

}  // namespace

// Unset fields keep their defaults: Index 0, Bit 0, no word table and an empty IfMissing, so a
// short line is an error.
StatsColumn Id(bool readAlsoName) {
  return {.Title = "ID", .Put = PutId, .Take = readAlsoName ? TakeIdAndName : TakeId};
}
StatsColumn Tech() { return {.Title = "tech level", .Put = PutTech, .Take = TakeTech}; }
StatsColumn Parm(std::string_view title, int index) {
  return {.Title = title, .Put = PutParm, .Take = TakeParm, .Index = index};
}
StatsColumn Stri(std::string_view title, int index) {
  return {.Title = title, .Put = PutStri, .Take = TakeStri, .Index = index};
}
StatsColumn Word(std::string_view title, int index, WordList words) {
  return {.Title = title, .Put = PutWord, .Take = TakeWord, .Index = index, .Words = words};
}
StatsColumn YesNo(std::string_view title, std::uint32_t bit) {
  return {.Title = title, .Put = PutYesNo, .Take = TakeYesNo, .Bit = bit};
}
StatsColumn NumberFlag(std::string_view title, std::uint32_t bit) {
  return {.Title = title, .Put = PutBit, .Take = TakeNumberFlag, .Bit = bit};
}
StatsColumn TextFlag(std::string_view title, std::uint32_t bit) {
  return {.Title = title, .Put = PutBit, .Take = TakeTextFlag, .Bit = bit};
}
// Having no Take, a fixed column is written but skipped when read.
StatsColumn Fixed(std::string_view title, std::string_view text) {
  return {.Title = title, .Put = PutFixed, .Text = text};
}
StatsColumn Special(std::string_view title, ColumnPut put, ColumnTake take) {
  return {.Title = title, .Put = put, .Take = take};
}

}  // namespace stats_col
}  // namespace qlmw
