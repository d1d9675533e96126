// The gate and the section writers agree: every value the gate lets through
// comes back from a save unchanged, and the first value past each limit
// does not (the save fails or reads back something else).

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>

#include "model/Family.h"
#include "model/FieldInfo.h"
#include "model/ItemOps.h"
#include "model/ValueGate.h"
#include "projectfiles/ItemPayloads.h"
#include "support/PayloadWriter.h"
#include "projectfiles/ReadFault.h"
#include "projectfiles/WeaponPayload.h"

namespace qlmw {
namespace {

// One default SectionEnv, shared by every reader call in RoundTrip.
const SectionEnv kEnv{};

// A record whose section writes every optional field group.
ItemRecord FullRecord(int family) {
  ItemRecord r = NewRecord(family);
  r.ID = "Item";
  r.Name = "Item";
  if (family == 1) {
    r.Flags = 0x40000 | 0x80000;
    r.SetParm(18, 2);
    r.SetParm(19, 1);
  }
  if (family == 7 || family == 14) {  // footprints of one tile: 0 x 0 is no size the file keeps
    r.SetParm(family == 7 ? 5 : 2, 1);
    r.SetParm(family == 7 ? 6 : 3, 1);
  }
  if (family == 10) {  // a function keeps as many values as it counts
    r.SetParm(2, 1);
    r.SetStri(1, "");
  }
  return r;
}

// The record as a save and a load give it back; nullopt when the save fails.
std::optional<ItemRecord> RoundTrip(const ItemRecord& r) {
  WewWriter w;
  // WriteFamilyPayload reports failure through the writer rather than a return value, so ok() is
  // checked before any bytes are read.
  WriteFamilyPayload(w, r.Family, r);
  if (!w.ok()) return std::nullopt;
  const std::string bytes = w.Data();
  WewReader in(bytes);
  in.SetNameCoding(5);
  // Each family reads back through its own section reader; a family outside 1 to 14 falls through
  // to nullopt, the same answer as a failed save.
  switch (r.Family) {
    case 1: return ReadWeaponPayload(in, wew::kWeapon, kEnv);
    case 2: return ReadSensorPayload(in, wew::kSensor, kEnv);
    case 3: return ReadEcmPayload(in, wew::kEcm, kEnv);
    case 4: return ReadRepairPayload(in, wew::kRepair, kEnv);
    case 5: return ReadTruckPayload(in, wew::kTruck, kEnv);
    case 6: return ReadCommanderPayload(in, wew::kCommander, kEnv);
    case 7: return ReadStructurePayload(in, wew::kStructure, kEnv);
    case 8: return ReadChassisPayload(in, wew::kChassis, kEnv);
    case 9: return ReadPropulsionPayload(in, wew::kPropulsion, kEnv);
    case 10: return ReadFunctionPayload(in, wew::kFunction, kEnv);
    case 11: return ReadTemplatePayload(in, wew::kTemplate, kEnv);
    case 12: return ReadResearchPayload(in, wew::kResearch, kEnv);
    case 13: return ReadMessagePayload(in, wew::kMessage, kEnv);
    case 14: return ReadFeaturePayload(in, wew::kFeature, kEnv);
  }
  return std::nullopt;
}

// Builds the SCOPED_TRACE label from the family's item word, the field name and the value, so a
// failing assertion says which case broke.
std::string Where(int family, std::string_view field, std::int64_t v) {
  return std::string(FamilyItemWord(family)) + " " + std::string(field) + " = " + std::to_string(v);
}

// For each parameter with a storage type, both ends of its range must pass CheckStoredValues and
// survive a save and load unchanged; one step past either end must be reported by the gate and
// must not come back intact.
TEST(ValueGateStore, EveryParameterRangeIsWhatTheSectionKeeps) {
  for (int family = 1; family <= kFamilyCount; ++family) {
    for (const FieldInfo& f : ParmFields(family)) {
      if (f.store == FieldStore::None) continue;
      const StoreRange range = RangeOf(f.store);
      // Values are widened to int64 so that min - 1 and max + 1 cannot overflow when a range
      // reaches the int32 limits.
      for (std::int64_t v : {std::int64_t{range.min}, std::int64_t{range.max}}) {
        SCOPED_TRACE(Where(family, f.name, v));
        ItemRecord r = FullRecord(family);
        r.SetParm(f.index, static_cast<std::int32_t>(v));
        ASSERT_TRUE(CheckStoredValues(r).empty());
        const auto back = RoundTrip(r);
        ASSERT_TRUE(back.has_value()) << "the save fails on a value the gate lets through";
        EXPECT_EQ(back->Parm(f.index), v);
      }
      for (std::int64_t v : {std::int64_t{range.min} - 1, std::int64_t{range.max} + 1}) {
        // A value that SetParm's int32 cannot hold is skipped rather than cast; for example a
        // range ending at 2147483647 gives 2147483648 here, which would wrap to a negative number.
        if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) continue;
        SCOPED_TRACE(Where(family, f.name, v));
        ItemRecord r = FullRecord(family);
        r.SetParm(f.index, static_cast<std::int32_t>(v));
        // Exactly one problem, because FullRecord passes the gate on its own and this field is the
        // only fault.
        EXPECT_EQ(CheckStoredValues(r).size(), 1u);
        const auto back = RoundTrip(r);
        // Passes when the save fails or the value reads back different.
        EXPECT_TRUE(!back || back->Parm(f.index) != v) << "the gate stops a value the file keeps";
      }
    }
  }
}

// Each of the 32 flag bits is set alone, and it must survive the round trip exactly when KeptFlags
// lists it for the family.
TEST(ValueGateStore, KeptFlagsAreTheBitsTheSectionsKeep) {
  for (int family = 1; family <= kFamilyCount; ++family) {
    for (int bit = 0; bit < 32; ++bit) {
      const std::uint32_t flag = std::uint32_t{1} << bit;
      SCOPED_TRACE(std::string(FamilyItemWord(family)) + " flag bit " + std::to_string(bit));
      ItemRecord r = FullRecord(family);
      // 0xC0000 is 0x40000 | 0x80000, the two bits FullRecord sets for family 1, so overwriting
      // Flags keeps that record writing every group.
      r.Flags = flag | (family == 1 ? 0xC0000u : 0u);
      const auto back = RoundTrip(r);
      ASSERT_TRUE(back.has_value());
      EXPECT_EQ((back->Flags & flag) != 0, (KeptFlags(family) & flag) != 0);
    }
  }
}

TEST(ValueGateStore, TextsKeepSixtyThreeCharacters) {
  for (int family = 1; family <= kFamilyCount; ++family) {
    // Accessors to every text the section writes: the name for all families except 10 and 13, each
    // string field, and for family 10 the string FullRecord sets at index 1.
    std::vector<std::function<std::string&(ItemRecord&)>> texts;
    if (family != 10 && family != 13) texts.push_back([](ItemRecord& r) -> std::string& { return r.Name; });
    for (const FieldInfo& f : StriFields(family)) {
      const int i = f.index;
      texts.push_back([i](ItemRecord& r) -> std::string& {
        // Grows Stris when the index is not there yet, so the returned reference is valid on both
        // the record and the read-back copy; this is why back is not const.
        if (r.Stris.size() <= static_cast<std::size_t>(i)) r.SetStri(i, "");
        return r.Stris[static_cast<std::size_t>(i)];
      });
    }
    if (family == 10) texts.push_back([](ItemRecord& r) -> std::string& { return r.Stris[1]; });
    for (std::size_t t = 0; t < texts.size(); ++t) {
      SCOPED_TRACE(std::string(FamilyItemWord(family)) + " text " + std::to_string(t));
      ItemRecord r = FullRecord(family);
      // A text of exactly kStoredTextMax characters must pass the gate and read back whole.
      texts[t](r) = std::string(kStoredTextMax, 'x');
      ASSERT_TRUE(CheckStoredValues(r).empty());
      auto back = RoundTrip(r);
      ASSERT_TRUE(back.has_value());
      EXPECT_EQ(texts[t](*back), std::string(kStoredTextMax, 'x'));

      // One character over: the gate reports it, the save still succeeds, and the text that comes
      // back differs from the one written.
      texts[t](r) += "y";
      EXPECT_EQ(CheckStoredValues(r).size(), 1u);
      back = RoundTrip(r);
      ASSERT_TRUE(back.has_value());
      EXPECT_NE(texts[t](*back), texts[t](r));
    }
  }
}

}  // namespace
}  // namespace qlmw
