/*
 * Checks how the coin balance is charged and how a bonus is added to it, using an in-memory store
 * in place of a saved one. Each Counter loads a scene with one handler and its text, and the tests
 * compare the stored balance with what is shown.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/NumberFormat.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/PersistentStore.h"
#include "engine/ui/Text.h"
#include "game/economy/EconomyHandler.h"
#include "tests/support/TestContext.h"

namespace {

// Order matters here: the handler's leftover state is reset first, and the balance and store are
// in place before the scene creates the handler that reads them.
struct Counter {
  testing_support::TestContext ctx;
  std::shared_ptr<engine::PersistentStore> store{engine::PersistentStore::InMemory()};
  game::EconomyHandler* handler = nullptr;
  engine::Text* text = nullptr;

  explicit Counter(float balance) {
    game::EconomyHandler::ResetForTests();
    store->SetFloat("TotalCoins", balance);
    ctx.runtime().GetServices().Set<engine::PersistentStore>(store);
    ctx.LoadScene([this](engine::Scene& scene) {
      engine::SceneObject& o = scene.CreateObject("Counter");
      text = &o.AddComponent<engine::Text>("", 20.0f);
      handler = &o.AddComponent<game::EconomyHandler>();
      handler->totalCoins = text;
    });
    ctx.StepFrames(1);
  }
  // The default of -1 tells a missing entry apart from a balance of zero.
  float Balance() const { return store->GetFloat("TotalCoins", -1.0f); }
};

// The float balance is charged only when it covers the price, down to exactly nothing.
TEST(EconomyHandler, ChargesTheFloatBalanceOnlyWhenItCoversThePrice) {
  struct Case {
    float price;
    bool charged;
    float left;
  };
  // Covers a price equal to the balance, one that is 1 too high and must change nothing, and one
  // that leaves 150.5.
  for (Case c : {Case{250.5f, true, 0.0f}, Case{251.5f, false, 250.5f}, Case{100.0f, true, 150.5f}}) {
    SCOPED_TRACE(c.price);
    Counter counter(250.5f);
    EXPECT_EQ(counter.text->GetText(), "250.5");
    counter.ctx.ClearLog();
    EXPECT_EQ(counter.handler->RemoveCoins(c.price), c.charged);
    EXPECT_FLOAT_EQ(counter.Balance(), c.left);
    EXPECT_EQ(counter.ctx.Logged("not enough money"), !c.charged);
    if (c.charged) {
      EXPECT_EQ(counter.text->GetText(), engine::FormatFloat(c.left));
    }
  }
}

// Each counter made grants 100 two seconds later, whether or not a burst can show it.
TEST(EconomyHandler, GrantsItsBonusTwoSecondsAfterItIsMade) {
  Counter counter(2.5f);
  EXPECT_EQ(game::EconomyHandler::Instance(), counter.handler);
  // Checks at 1.9 s and 2.1 s bracket the moment of the grant.
  counter.ctx.Simulate(1.9);
  EXPECT_FLOAT_EQ(counter.Balance(), 2.5f);
  counter.ctx.Simulate(0.2);
  EXPECT_FLOAT_EQ(counter.Balance(), 102.5f);
  EXPECT_FLOAT_EQ(counter.handler->Coins, 100.0f);
  EXPECT_EQ(counter.text->GetText(), "2.5") << "the text is left until the next scene";
  counter.ctx.Simulate(5.0);
  EXPECT_FLOAT_EQ(counter.Balance(), 102.5f) << "once per counter";
}

}  // namespace
