// The synthetic standard the benchmarks measure with must load whole: a
// record that does not match its section's layout shifts every record after
// it, the loader skips them, and the benchmarks silently measure near-empty
// families.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "SyntheticStandard.h"
#include "base/CaptureLogSink.h"
#include "databases/DtbLoader.h"
#include "databases/StandardLoader.h"
#include "model/Family.h"
#include "model/ItemOps.h"

namespace qlmw {
namespace {

struct FamilyCase {
  Family family;
  const char* lastIdPrefix;  // the last item is this prefix and n
};

constexpr FamilyCase kFamilies[] = {
    {Family::Weapons, "Wpn"},     {Family::Sensors, "Sns"},      {Family::ECMs, "Ecm"},
    {Family::Repairs, "Rep"},     {Family::Trucks, "Trk"},       {Family::Commanders, "Cmd"},
    {Family::Structures, "Strux"}, {Family::Chassis, "Body"},    {Family::Propulsions, "Prop"},
    {Family::Functions, "Func"},  {Family::Templates, "Unit"},   {Family::Research, "Res"},
    {Family::Messages, "Msg"},    {Family::Features, "Feat"},
};

class SyntheticStandardTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::path(::testing::TempDir()) /
              ("synthetic_standard_" + std::to_string(GetParam()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    const bench::SyntheticStandard files = bench::WriteSyntheticStandard(folder_, GetParam());
    CaptureLogSink log;
    result_ = LoadStandard(folder_, files.DescriptionFile, false, standard_, &error_);
    for (const auto& line : log.lines) {
      if (line.find("\\cf12") != std::string::npos) warnings_.push_back(line);
    }
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path folder_;
  int result_ = -99;
  std::string error_;
  Standard standard_;
  std::vector<std::string> warnings_;
};

TEST_P(SyntheticStandardTest, LoadsWithoutWarnings) {
  ASSERT_EQ(result_, kLoadOk) << error_;
  EXPECT_TRUE(warnings_.empty()) << warnings_.size() << " warnings, the first: " << warnings_.front();
}

TEST_P(SyntheticStandardTest, EveryFamilyHoldsNItemsEndingWithTheLast) {
  ASSERT_EQ(result_, kLoadOk) << error_;
  const int n = GetParam();
  for (const FamilyCase& c : kFamilies) {
    const int family = static_cast<int>(c.family);
    const FamilyTable& table = standard_.Data.Table(family);
    EXPECT_EQ(table.SlotCount(), n) << "family " << family;
    const std::string last = std::string(c.lastIdPrefix) + std::to_string(n);
    EXPECT_EQ(FindItem(family, standard_.Data, last), n) << "family " << family << " item " << last;
  }
}

// The weapon record spans two lines; its trailing texts land in place only
// when every value before them was read where it belongs.
TEST_P(SyntheticStandardTest, WeaponValuesLandInTheirFields) {
  ASSERT_EQ(result_, kLoadOk) << error_;
  const int slot = FindItem(static_cast<int>(Family::Weapons), standard_.Data, "Wpn2");
  ASSERT_GT(slot, 0);
  const ItemRecord& w = standard_.Data.Table(static_cast<int>(Family::Weapons)).Items[static_cast<std::size_t>(slot)];
  EXPECT_EQ(w.Name, "Weapon 2");
  EXPECT_EQ(w.Stri(8), "snd1");
  EXPECT_EQ(w.Stri(9), "snd2");
  EXPECT_EQ(w.Parm(2), 100);
  EXPECT_EQ(w.Parm(10), 10);
  const ItemRecord& none = standard_.Data.Table(static_cast<int>(Family::Weapons)).Items[1];
  EXPECT_EQ(none.ID, "ZNULLWEAPON");
  EXPECT_EQ(none.Stri(9), "");
}

INSTANTIATE_TEST_SUITE_P(Sizes, SyntheticStandardTest, ::testing::Values(2, 7));

}  // namespace
}  // namespace qlmw
