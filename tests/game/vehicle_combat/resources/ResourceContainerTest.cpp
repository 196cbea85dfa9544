/*
 * Checks a container that holds an amount between zero and its capacity, and the classes that draw
 * on it. A container changes by direct calls or by its change rate as frames run, raises events at
 * its bounds, and can pause there before it refills or empties. The handler turns a number of uses
 * into a draw, and the interfacer passes calls on to whichever pool the linker has connected. The
 * event log records the amount held at each event, so it shows whether an event came before or
 * after the change.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/NumberFormat.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/loadout/Module.h"
#include "game/vehicle_combat/resources/ResourceContainer.h"
#include "game/vehicle_combat/resources/ResourceContainerInterfacer.h"
#include "game/vehicle_combat/resources/ResourceContainerLinker.h"
#include "game/vehicle_combat/resources/ResourceHandler.h"
#include "tests/support/TestContext.h"

namespace {

using tarsk::resource_system::ResourceContainer;
using tarsk::resource_system::ResourceContainerInterfacer;
using tarsk::resource_system::ResourceContainerLinker;
using tarsk::resource_system::ResourceHandler;
using tarsk::resource_system::ResourceType;

// One container in a small scene, with every event it raises written down with the amount it
// held when the event ran.
struct Store {
  testing_support::TestContext ctx;
  ResourceContainer* c = nullptr;
  std::vector<std::string> log;

  // The settings are applied while the scene loads, and the log subscribes afterwards, so events
  // raised during loading are not recorded. The change rate is zeroed before the settings run,
  // which lets a test put its own rate back.
  explicit Store(const std::function<void(ResourceContainer&)>& configure) {
    ctx.LoadScene([&](engine::Scene& s) {
      c = &s.CreateObject("Ammo").AddComponent<ResourceContainer>();
      c->changeRate = 0.0f;
      configure(*c);
    });
    c->onChanged.Subscribe([this] { Note("changed"); });
    c->onEmpty.Subscribe([this] { Note("empty"); });
    c->onFilled.Subscribe([this] { Note("filled"); });
  }
  void Note(const char* what) { log.push_back(std::string(what) + " " + engine::FormatFloat(c->currentAmount)); }
  std::vector<std::string> Take() { return std::exchange(log, {}); }
};

using Log = std::vector<std::string>;

TEST(ResourceContainer, BoundEventsRunOnceOnTheStepThatReachesTheBoundBeforeTheAmountChanges) {
  Store store([](ResourceContainer& c) { c.startAmount = 10.0f; });
  // 10 - 15 would be -5 and is held at 0. The event carries the old amount of 10 because it runs
  // before the new amount is stored.
  store.c->AddRemove(-15.0f);
  EXPECT_EQ(store.Take(), (Log{"empty 10", "changed 0"}));
  store.c->AddRemove(-5.0f);
  EXPECT_EQ(store.Take(), Log{}) << "staying at the bound raises nothing";

  // 0 + 120 is held at the capacity of 100, and again the bound event comes first.
  store.c->AddRemove(120.0f);
  EXPECT_EQ(store.Take(), (Log{"filled 0", "changed 100"}));
  store.c->changeRate = 25.0f;
  store.ctx.StepFrames(30);
  EXPECT_EQ(store.Take(), Log{}) << "a full container filling on stays quiet";
  EXPECT_TRUE(store.c->IsFull());

  // Fill and Empty raise their event even at the bound.
  store.c->Fill();
  EXPECT_EQ(store.Take(), Log{"filled 100"});
}

TEST(ResourceContainer, AnEmptiedPauseHoldsAtZeroThenRefillsInOneStep) {
  Store store([](ResourceContainer& c) {
    c.startAmount = 30.0f;
    c.changeRate = 25.0f;
    c.emptiedPause = 2.0f;
  });
  store.c->Empty();
  // Here the amount changes before the bound event, the reverse of the order AddRemove gives.
  EXPECT_EQ(store.Take(), (Log{"changed 0", "empty 0"}));
  ASSERT_TRUE(store.c->pausing);
  // A pause refuses both directions, even the addition that would otherwise fit in an empty
  // container.
  EXPECT_FALSE(store.c->CanAddRemove(-1.0f));
  EXPECT_FALSE(store.c->CanAddRemove(1.0f));
  store.c->Fill();
  store.c->Empty();
  EXPECT_EQ(store.Take(), Log{}) << "Fill and Empty do nothing during a pause";

  store.ctx.Simulate(1.9);
  EXPECT_FLOAT_EQ(store.c->currentAmount, 0.0f) << "the change rate waits for the pause";
  EXPECT_EQ(store.Take(), Log{});
  // 1.9 s and 0.2 s together pass the 2 s pause. The refill then jumps to 100 in one step; at the
  // change rate of 25 per second it would take four seconds.
  store.ctx.Simulate(0.2);
  EXPECT_FALSE(store.c->pausing);
  EXPECT_EQ(store.Take(), (Log{"changed 100", "filled 100"}));
}

TEST(ResourceContainer, BothPausesCycleFullPauseEmptyPause) {
  Store store([](ResourceContainer& c) {
    c.startAmount = 99.0f;
    c.changeRate = 60.0f;
    c.filledPause = 1.0f;
    c.emptyAfterFilledPause = true;
    c.emptiedPause = 1.0f;
  });
  // The second frame already falls in the filled pause, so its extra unit adds no event.
  store.ctx.StepFrames(2);  // 99 + 1 + 1: full on the first frame
  EXPECT_EQ(store.Take(), (Log{"filled 99", "changed 100"}));
  // Slightly more than the one-second pause, so that it surely ends within this stretch. The
  // container then empties, and the next stretch of the same length ends the emptied pause.
  store.ctx.Simulate(1.05);
  EXPECT_EQ(store.Take(), (Log{"changed 0", "empty 0"}));
  EXPECT_TRUE(store.c->pausing) << "the emptying started the emptied pause at once";
  store.ctx.Simulate(1.05);
  EXPECT_EQ(store.Take(), (Log{"changed 100", "filled 100"}));
}

TEST(ResourceContainer, WhatFitsAndWhatIsHeld) {
  Store store([](ResourceContainer& c) { c.startAmount = 4.0f; });
  struct Case {
    float amount;
    bool fits;
  };
  store.c->capacity = 8.0f;
  // With 4 held of 8, a change fits if the result stays from 0 to 8, both ends included: -4 gives
  // 0 and 4 gives 8, while -5 gives -1 and 5 gives 9.
  for (Case k : {Case{-5.0f, false}, Case{-4.0f, true}, Case{5.0f, false}, Case{4.0f, true}, Case{0.0f, true}}) {
    EXPECT_EQ(store.c->CanAddRemove(k.amount), k.fits) << k.amount;
  }
  EXPECT_TRUE(store.c->HasAmount(4));
  EXPECT_FALSE(store.c->HasAmount(4.01f));

  store.c->capacity = 100.0f;
  store.c->currentAmount = 80.0f;
  // Lowering the capacity below the amount cuts the amount down with it, here from 80 to 50.
  store.c->SetCapacityFloat(50.0f);
  EXPECT_FLOAT_EQ(store.c->currentAmount, 50.0f);
  EXPECT_EQ(store.Take(), Log{}) << "lowering the capacity raises nothing";

  // Whole-number views truncate toward zero and stay in range whatever the float holds.
  store.c->currentAmount = 37.9f;
  EXPECT_EQ(store.c->CurrentAmountInteger(), 37);
  // Converting NaN or a value beyond the int range is undefined in C++, so the integer view has to
  // handle both before the cast: NaN reads as 0 and 1e20 as the largest int.
  store.c->SetCapacityFloat(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(store.c->CapacityInteger(), 0);
  store.c->SetCapacityFloat(1e20f);
  EXPECT_EQ(store.c->CapacityInteger(), std::numeric_limits<int>::max());
}

TEST(ResourceContainer, ZeroCapacityReadsFullAndEmptyAndShowsNoFill) {
  Store store([](ResourceContainer& c) {
    c.capacity = 0.0f;
    c.startAmount = 5.0f;
  });
  EXPECT_TRUE(store.c->IsEmpty());
  EXPECT_TRUE(store.c->IsFull());
  // Dividing 0 by 0 would give NaN, so a container without capacity has to report a fraction of 0
  // although it counts as full.
  EXPECT_FLOAT_EQ(store.c->FillFraction(), 0.0f);
}

TEST(ResourceHandler, DrawingMoreThanIsLeftEmptiesTheContainerAndIsNotReady) {
  Store store([](ResourceContainer& c) {
    c.startAmount = 6.0f;
    c.emptiedPause = 1.0f;
  });
  ResourceHandler handler{store.c, -10.0f};
  // Asking has a side effect when the answer is no: 6 is less than the 10 needed, so the rest is
  // thrown away and the emptied pause begins.
  EXPECT_FALSE(handler.Ready(1));
  EXPECT_EQ(store.Take(), (Log{"changed 0", "empty 0"}));
  EXPECT_TRUE(store.c->pausing);

  // Ends the pause by hand instead of simulating the second it lasts.
  store.c->pausing = false;
  store.c->SetAmount(25.0f);
  store.Take();
  EXPECT_TRUE(handler.Ready(2)) << "two units at once draw 20 of 25";
  handler.Implement(2);
  // 25 - 20 leaves 5, which also shows that the successful Ready call before it drew nothing.
  EXPECT_FLOAT_EQ(store.c->currentAmount, 5.0f);
  EXPECT_TRUE(ResourceHandler{}.Ready(1)) << "without a container a handler is always ready";
}

TEST(ResourceContainerInterfacer, AModuleDrawsOnTheVehiclesPoolWhileMounted) {
  ResourceType ammo, heat;
  testing_support::TestContext ctx;
  ResourceContainer *pool = nullptr, *heatPool = nullptr;
  ResourceContainerInterfacer* gunAmmo = nullptr;
  ResourceContainerLinker* linker = nullptr;
  tarsk::kestrel::Module* gun = nullptr;
  ctx.LoadScene([&](engine::Scene& s) {
    auto& mech = s.CreateObject("Mech");
    linker = &mech.AddComponent<ResourceContainerLinker>();
    pool = &s.CreateObject("Ammo", &mech.GetTransform()).AddComponent<ResourceContainer>();
    pool->resourceType = &ammo;
    pool->changeRate = 0.0f;
    pool->startAmount = 40.0f;
    heatPool = &s.CreateObject("Heat", &mech.GetTransform()).AddComponent<ResourceContainer>();
    heatPool->resourceType = &heat;
    auto& gunObject = s.CreateObject("Gun");
    gun = &gunObject.AddComponent<tarsk::kestrel::Module>();
    gunAmmo = &gunObject.AddComponent<ResourceContainerInterfacer>();
    gunAmmo->resourceType = &ammo;
  });
  // Without a container the interfacer reads as zero and refuses everything, even a request for an
  // amount of 0. The same checks run before mounting and after unmounting.
  auto unconnected = [&] {
    EXPECT_FLOAT_EQ(gunAmmo->CurrentAmountFloat(), 0.0f);
    EXPECT_FLOAT_EQ(gunAmmo->CapacityFloat(), 0.0f);
    EXPECT_FALSE(gunAmmo->CanAddRemove(-1.0f));
    EXPECT_FALSE(gunAmmo->HasAmount(0.0f));
  };
  unconnected();

  gunAmmo->SetContainer(heatPool);
  EXPECT_EQ(gunAmmo->Container(), nullptr) << "a container of another resource is refused";

  // The linker is called directly, with no mount involved. It has two pools under the vehicle to
  // choose from and connects the one whose resource type matches the gun's.
  linker->OnModuleMounted(*gun);
  ASSERT_EQ(gunAmmo->Container(), pool);
  gunAmmo->AddRemove(-15.0f);
  EXPECT_FLOAT_EQ(pool->currentAmount, 25.0f);
  EXPECT_EQ(gunAmmo->CurrentAmountInteger(), 25);

  linker->OnModuleUnmounted(*gun);
  unconnected();
}

}  // namespace
