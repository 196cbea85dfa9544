#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/vehicle_combat/Event.h"
#include "tests/support/TestContext.h"

namespace {

using Log = std::vector<std::string>;

// Subscribers run in order; one added during a raise waits for the next raise, one removed
// during a raise is skipped at once, and one whose owner is destroyed is dropped.
TEST(KitEvent, RunsInOrderAndStaysSafeToChangeWhileRaised) {
  testing_support::TestContext ctx;
  engine::SceneObject* owner = nullptr;
  ctx.LoadScene([&](engine::Scene& s) { owner = &s.CreateObject("Listener"); });
  tarsk::Event<int> event;
  Log log;
  tarsk::Event<int>::Token third = 0;
  event.Subscribe([&](int v) {
    log.push_back("first " + std::to_string(v));
    if (v == 1) {
      event.Subscribe([&](int w) { log.push_back("late " + std::to_string(w)); });
      event.Unsubscribe(third);
    }
  });
  event.Subscribe([&](int v) { log.push_back("owned " + std::to_string(v)); }, owner);
  third = event.Subscribe([&](int v) { log.push_back("third " + std::to_string(v)); });

  event.Invoke(1);
  EXPECT_EQ(log, (Log{"first 1", "owned 1"}));
  log.clear();
  engine::Destroy(owner);
  event.Invoke(2);
  EXPECT_EQ(log, (Log{"first 2", "late 2"}));
  EXPECT_EQ(event.Count(), 2u);
}

}  // namespace
