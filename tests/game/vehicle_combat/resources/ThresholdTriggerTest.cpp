/*
 * Checks two components that watch a container frame by frame. The trigger reports when the amount
 * crosses a threshold and when it returns, and fires once the amount has stayed past it for a
 * delay. The UI controller copies the name and amount of a container into text. Both read the
 * container as frames run, so each change is followed by simulated time before the results are
 * checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/vehicle_combat/resources/ResourceContainer.h"
#include "game/vehicle_combat/resources/ResourceContainerThresholdTrigger.h"
#include "game/vehicle_combat/resources/ResourceContainerUIController.h"
#include "tests/support/TestContext.h"

namespace {

using tarsk::resource_system::ResourceContainer;
using tarsk::resource_system::ResourceContainerThresholdTrigger;
using Log = std::vector<std::string>;

// Heat above 100 for more than 5 s jams the gun; cooling below 100 first starts the wait over.
TEST(ResourceContainerThresholdTrigger, FiresOnlyAfterStayingPastTheThresholdForTheDelay) {
  testing_support::TestContext ctx;
  ResourceContainer* heat = nullptr;
  ResourceContainerThresholdTrigger* jam = nullptr;
  ctx.LoadScene([&](engine::Scene& s) {
    auto& gun = s.CreateObject("Gun");
    heat = &gun.AddComponent<ResourceContainer>();
    heat->capacity = 200.0f;
    heat->startAmount = 50.0f;
    heat->changeRate = 0.0f;
    jam = &gun.AddComponent<ResourceContainerThresholdTrigger>();
    jam->container = heat;
  });
  Log log;
  jam->onThresholdCrossed.Subscribe([&] { log.push_back("crossed"); });
  jam->onThresholdReturned.Subscribe([&] { log.push_back("returned"); });
  jam->onTriggered.Subscribe([&] { log.push_back("triggered"); });
  // One frame at 50 lets the trigger see an amount below the threshold before the first crossing.
  ctx.StepFrames(1);
  heat->SetAmount(150.0f);
  ctx.Simulate(4.0);
  heat->SetAmount(50.0f);
  // The trigger has to run while the heat is low, or it would miss the return and go on with the
  // old wait.
  ctx.StepFrames(1);
  EXPECT_EQ(log, (Log{"crossed", "returned"}));
  heat->SetAmount(150.0f);
  // The two hot stretches add up to 8.9 s, well over the 5 s delay, so a wait that carried on from
  // the first one would have fired by now. The next 0.3 s takes the second stretch alone to 5.2 s.
  ctx.Simulate(4.9);
  EXPECT_EQ(log.back(), "crossed") << "the wait started over at the second crossing";
  ctx.Simulate(0.3);
  EXPECT_EQ(log, (Log{"crossed", "returned", "crossed", "triggered"}));
  // The log stays at four entries, so after firing even the return below the threshold goes
  // unreported.
  heat->SetAmount(50.0f);
  ctx.Simulate(1.0);
  EXPECT_EQ(log.size(), 4u) << "once triggered it watches no more until it is switched on again";
}

TEST(ResourceContainerUIController, ShowsNameAmountAndFill) {
  testing_support::TestContext ctx;
  tarsk::resource_system::ResourceType boost{"BST", "Boost energy", "boost_icon"};
  ResourceContainer* store = nullptr;
  engine::Text *label = nullptr, *amount = nullptr;
  tarsk::resource_system::ResourceContainerUIController* ui = nullptr;
  ctx.LoadScene([&](engine::Scene& s) {
    store = &s.CreateObject("Boost").AddComponent<ResourceContainer>();
    store->resourceType = &boost;
    store->changeRate = 0.0f;
    // The half unit shows that the text cuts the amount off, since rounding would give 38.
    store->startAmount = 37.5f;
    auto& hud = s.CreateObject("BoostHud");
    ui = &hud.AddComponent<tarsk::resource_system::ResourceContainerUIController>();
    label = &s.CreateObject("Label").AddComponent<engine::Text>("");
    amount = &s.CreateObject("Amount").AddComponent<engine::Text>("");
    ui->resourceContainer = store;
    ui->resourceLabel = label;
    ui->resourceAmountText = amount;
  });
  ctx.StepFrames(1);
  EXPECT_EQ(label->GetText(), "BST");
  EXPECT_EQ(amount->GetText(), "37/100");
  // The settings are changed while the display is live, and the next frame picks them up.
  ui->displayLongName = true;
  ui->displayFraction = false;
  ctx.StepFrames(1);
  EXPECT_EQ(label->GetText(), "Boost energy");
  EXPECT_EQ(amount->GetText(), "37");
}

}  // namespace
