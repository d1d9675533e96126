#pragma once
// What the game's stats files cannot carry. A compile writes an item into
// the stats files and a rebuild reads it back, and some values do not come
// through: a chassis' hit points have no column, a tech level of none is
// written "Level All", a firing sound "-1" is written "silence.wav", an ECM
// result of a research topic has no line ... Image gives a record as that
// road returns it, so that a rebuild can tell a value the files changed from
// one they merely could not hold; Keep gives the values they could not hold
// back from the item as it was. docs/stats-files.md lists them.

#include "model/DataSet.h"
#include "model/ItemRecord.h"

namespace qlmw {

class UncarriedFields {
 public:
  // r (an item of family, named by its record) as compiling data and reading
  // the stats files back give it; the items r names are looked up in data,
  // as the compile does.
  static ItemRecord Image(int family, const ItemRecord& r, const DataSet& data);

  // Each value of read that equals the same value of before's image takes
  // before's value: what the files could not say stays as it was, what they
  // say differently is kept. A name that is the ID (no Names.txt named the
  // item) is no name either. A read that then holds before's values becomes
  // before whole (array lengths and list position included).
  static void Keep(int family, const ItemRecord& before, const DataSet& beforeData, ItemRecord& read);
  // The same for every item of family in read whose ID before holds.
  static void Keep(const DataSet& before, DataSet& read, int family);

  // True when a and b hold the same values: the lengths of their arrays and
  // their list positions aside.
  static bool Same(const ItemRecord& a, const ItemRecord& b);
};

}  // namespace qlmw
