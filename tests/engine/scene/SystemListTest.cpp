/*
 * Checks how a Runtime orders its systems and which registrations it refuses. One test adds four
 * systems out of order and reads the list back by name; the other provokes CheckFailure by asking
 * for a system nobody registered, by adding a type twice and by adding a system after a frame has
 * run.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/CheckFailure.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "kits/tween/Tweener.h"
#include "tests/support/TestContext.h"

using namespace engine;
using testing_support::TestContext;

namespace {
struct Late : RuntimeSystem {
  SystemOrder Order() const override { return SystemOrder::Audio; }
};
// Overrides nothing, so the default order places it: first in the expected list although it is
// added last.
struct Early : RuntimeSystem {};
}  // namespace

TEST(SystemList, ASystemTakesItsPlaceWhoeverRegistersItFirst) {
  Runtime runtime;
  runtime.AddSystem(std::make_unique<Late>());
  runtime.AddSystem(std::make_unique<kits::Tweener>());
  runtime.AddSystem(std::make_unique<UiSystem>());
  runtime.AddSystem(std::make_unique<Early>());
  EXPECT_EQ(runtime.SystemNames(), (std::vector<std::string>{"(anonymous namespace)::Early", "engine::UiSystem",
                                                             "kits::Tweener", "(anonymous namespace)::Late"}));
}

TEST(SystemList, AMissingSecondOrLateSystemIsRefusedByName) {
  {
    Runtime bare;
    try {
      (void)kits::Tweener::Current();
      FAIL() << "a tweener was made on first use";
    } catch (const CheckFailure& failure) {
      EXPECT_NE(std::string(failure.what()).find("no kits::Tweener is registered"), std::string::npos)
          << failure.what();
    }
    EXPECT_TRUE(bare.SystemNames().empty());
  }
  TestContext ctx;
  EXPECT_THROW(ctx.runtime().AddSystem(std::make_unique<kits::Tweener>()), CheckFailure);
  ctx.LoadScene([](Scene&) {});
  ctx.StepFrames(1);
  // Counted after the scene load and one frame, so the comparison below shows that the refused
  // Early left the list unchanged.
  const std::size_t count = ctx.runtime().SystemNames().size();
  EXPECT_THROW(ctx.runtime().AddSystem(std::make_unique<Early>()), CheckFailure);
  EXPECT_EQ(ctx.runtime().SystemNames().size(), count);
}
