/*
 * Checks Signal connection tokens. A Connection ends its listener when destroyed or disconnected,
 * may outlive its signal and can be moved. A listener may disconnect another during Emit, and the
 * disconnected one is then skipped in that same emit.
 */
#include "base/Signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace qlmw {
namespace {

TEST(SignalTest, ConnectionsEndWithTheirTokenInAnyOrder) {
  std::vector<int> seen;
  auto signal = std::make_unique<Signal<int>>();
  auto a = signal->Connect([&](int v) { seen.push_back(v); });
  {
    auto b = signal->Connect([&](int v) { seen.push_back(v * 10); });
    signal->Emit(1);
  }
  signal->Emit(2);
  EXPECT_EQ(seen, (std::vector<int>{1, 10, 2}));
  EXPECT_EQ(signal->Count(), 1u);
  signal.reset();  // the token outlives the signal
  EXPECT_FALSE(a.Connected());
  a.Disconnect();
}

TEST(SignalTest, ListenersMayDisconnectOthersWhileTold) {
  Signal<> signal;
  int first = 0, second = 0;
  Signal<>::Connection b;
  auto a = signal.Connect([&] {
    ++first;
    b.Disconnect();
  });
  b = signal.Connect([&] { ++second; });
  signal.Emit();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);
  // Moving the token keeps the listener connected and leaves the moved-from token disconnected.
  Signal<>::Connection moved = std::move(a);
  signal.Emit();
  EXPECT_EQ(first, 2);
  EXPECT_TRUE(moved.Connected());
  EXPECT_FALSE(a.Connected());
}

}  // namespace
}  // namespace qlmw
