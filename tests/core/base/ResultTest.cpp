/*
 * Shows Result<T> and Status carrying either a value or a failure message built by Fail. Ok and
 * the bool conversion tell which one is held, and Error is empty on success. ValueOr supplies a
 * fallback, and Value called on an rvalue moves a move-only payload out.
 */
#include "base/Result.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace qlmw {
namespace {

Result<int> Half(int n) {
  // The same Fail converts to Result<int> here, to Status below and to Result<std::string>.
  if (n % 2 != 0) return Fail(std::to_string(n) + " is odd");
  return n / 2;
}

Status Check(bool good) {
  if (!good) return Fail("not good");
  return {};
}

TEST(Result, CarriesTheValueOrWhyThereIsNone) {
  const Result<int> even = Half(8);
  ASSERT_TRUE(even.Ok());
  EXPECT_EQ(even.Value(), 4);
  EXPECT_EQ(even.Error(), "");

  const Result<int> odd = Half(7);
  EXPECT_FALSE(odd.Ok());
  EXPECT_FALSE(odd);
  EXPECT_EQ(odd.Error(), "7 is odd");
  EXPECT_EQ(odd.ValueOr(-1), -1);
  EXPECT_EQ(even.ValueOr(-1), 4);
}

// A text value and a failure's message are both strings; the result keeps
// them apart.
TEST(Result, TextValueIsNoFailure) {
  const Result<std::string> text = std::string("stats/Weapons.txt");
  ASSERT_TRUE(text.Ok());
  EXPECT_EQ(text.Value(), "stats/Weapons.txt");

  const Result<std::string> failed = Fail("cannot read");
  EXPECT_FALSE(failed.Ok());
  EXPECT_EQ(failed.Error(), "cannot read");
}

TEST(Result, MovesAValueThatCannotBeCopied) {
  Result<std::unique_ptr<int>> r = std::make_unique<int>(5);
  ASSERT_TRUE(r);
  // std::move(r) selects the rvalue Value, so the unique_ptr is moved out of the result.
  std::unique_ptr<int> p = std::move(r).Value();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(*p, 5);
}

TEST(Status, SuccessHasNoMessageAndFailureKeepsIt) {
  const Status good = Check(true);
  EXPECT_TRUE(good.Ok());
  EXPECT_EQ(good.Error(), "");
  const Status bad = Check(false);
  EXPECT_FALSE(bad);
  EXPECT_EQ(bad.Error(), "not good");
}

}  // namespace
}  // namespace qlmw
