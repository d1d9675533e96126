// The model's field table says how the project file keeps every parameter;
// the section writers must agree: the largest value of a field's range is
// written, one more makes the save fail.

#include <gtest/gtest.h>

#include <functional>

#include "model/FieldInfo.h"
#include "model/ItemOps.h"
#include "projectfiles/ItemPayloads.h"
#include "support/PayloadWriter.h"
#include "projectfiles/WeaponPayload.h"

namespace qlmw {
namespace {

// A record that makes every optional field of its section be written.
ItemRecord FullRecord(int family) {
  ItemRecord r = NewRecord(family);
  r.ID = "Item";
  r.Name = "Item";
  if (family == 1) {
    r.Flags = 0x40000 | 0x80000;
    r.SetParm(18, 2);
    r.SetParm(19, 1);
  }
  return r;
}

bool Writes(int family, const ItemRecord& r) {
  WewWriter w;
  if (!WriteFamilyPayload(w, family, r)) {
    ADD_FAILURE() << "no writer for family " << family;
    return true;
  }
  return w.ok();
}

TEST(FieldStore, WidthsMatchTheSectionWriters) {
  for (int family = 1; family <= kFamilyCount; ++family) {
    for (const FieldInfo& f : ParmFields(family)) {
      if (f.store != FieldStore::I16 && f.store != FieldStore::I16Natural && f.store != FieldStore::U8) continue;  // packed fields never fail
      // Salvo and payload values are written only above their thresholds.
      if (family == 1 && (f.index == 18 || f.index == 19)) continue;
      SCOPED_TRACE("family " + std::to_string(family) + " parm " + std::to_string(f.index) + " " + std::string(f.name));
      const StoreRange range = RangeOf(f.store);
      ItemRecord r = FullRecord(family);
      r.SetParm(f.index, range.max);
      EXPECT_TRUE(Writes(family, r));
      r.SetParm(f.index, range.max + 1);
      EXPECT_FALSE(Writes(family, r));
    }
  }
}

TEST(FieldStore, RangesOfEveryWidth) {
  EXPECT_EQ(RangeOf(FieldStore::I16).min, -32768);
  EXPECT_EQ(RangeOf(FieldStore::I16).max, 32767);
  EXPECT_EQ(RangeOf(FieldStore::U8).max, 255);
  EXPECT_EQ(RangeOf(FieldStore::Bits3).max, 7);
  EXPECT_EQ(RangeOf(FieldStore::Tiles).min, 1);
  EXPECT_EQ(ParmStoreRange(1, 2).max, 32767);   // weapon cost
  EXPECT_EQ(ParmStoreRange(1, 11).max, 2147483647);  // long range
  EXPECT_EQ(ParmStoreRange(8, 1).max, 3);       // chassis size
  EXPECT_EQ(ParmStoreRange(1, 99).min, -2147483647 - 1);  // not described
}

}  // namespace
}  // namespace qlmw
