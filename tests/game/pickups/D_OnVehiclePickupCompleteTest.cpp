#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "game/pickups/D_OnVehiclePickupComplete.h"

using game::D_OnVehiclePickupComplete;

namespace {

TEST(VehiclePickupEvent, RunsInSubscriptionOrderOverTheListAsItStoodWhenRaised) {
  D_OnVehiclePickupComplete event;
  EXPECT_FALSE(event.Invoke()) << "nobody listens";
  std::vector<int> order;
  D_OnVehiclePickupComplete::Token second = 0;
  event.Subscribe([&] {
    order.push_back(1);
    event.Unsubscribe(second);                      // still runs this time
    event.Subscribe([&] { order.push_back(3); });  // first runs next time
  });
  second = event.Subscribe([&] { order.push_back(2); });
  EXPECT_TRUE(event.Invoke());
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  order.clear();
  event.Invoke();
  EXPECT_EQ(order.front(), 1);
  EXPECT_EQ(order.at(1), 3);
  event.Unsubscribe(12345);  // unknown: nothing changes
}

// Subscriptions from many threads at once, and removals racing them: none is lost or doubled.
TEST(VehiclePickupEvent, SubscribingAndUnsubscribingFromManyThreadsLosesNothing) {
  D_OnVehiclePickupComplete event;
  constexpr int kThreads = 8, kEach = 100;
  std::vector<std::vector<D_OnVehiclePickupComplete::Token>> tokens(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) tokens[static_cast<std::size_t>(t)].push_back(event.Subscribe([] {}));
      // Each thread takes back half of its own while the others still add.
      for (int i = 0; i < kEach; i += 2) event.Unsubscribe(tokens[static_cast<std::size_t>(t)][static_cast<std::size_t>(i)]);
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(event.Count(), static_cast<std::size_t>(kThreads * kEach / 2));
  int calls = 0;
  D_OnVehiclePickupComplete counted;
  std::vector<std::thread> adders;
  for (int t = 0; t < kThreads; ++t) {
    adders.emplace_back([&] {
      for (int i = 0; i < kEach; ++i) counted.Subscribe([&calls] { ++calls; });
    });
  }
  for (auto& th : adders) th.join();
  counted.Invoke();
  EXPECT_EQ(calls, kThreads * kEach);
}

}  // namespace
