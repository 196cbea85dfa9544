/*
 * Checks a destroy objective together with the HUD line that reports it, and the colour manager
 * that tints the line. RelayObjective wires damageable relays to an objective, the objective to a
 * manager that counts completions, and the UI controller to a text, a backing image and a tick.
 * Tests damage the relays and read the text, tick and colours straight afterwards, without
 * stepping a frame, so changes must reach the HUD within the call. The last test sets up a colour
 * manager alone and compares single colour channels.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/vehicle_combat/damage/Damageable.h"
#include "game/vehicle_combat/objectives/DestroyObjectiveController.h"
#include "game/vehicle_combat/objectives/ObjectiveUIController.h"
#include "game/vehicle_combat/objectives/ObjectivesManager.h"
#include "game/vehicle_combat/objectives/UIColorManager.h"
#include "tests/support/TestContext.h"

using engine::SceneObject;
using engine::Vector4;
using tarsk::kestrel::Damageable;
using tarsk::objectives_system::DestroyObjectiveController;
using tarsk::objectives_system::ObjectiveUIController;

namespace {

// "Destroy the relays" over n relays, with its HUD line: a text, a tick shown once done, and a
// colour manager over the text and a backing image.
struct RelayObjective {
  // Owns the scene; the pointers below lead into it and last only as long as it does.
  testing_support::TestContext ctx;
  std::vector<Damageable*> relays;
  DestroyObjectiveController* objective = nullptr;
  ObjectiveUIController* line = nullptr;
  engine::Text* text = nullptr;
  engine::Image* backing = nullptr;
  SceneObject* tick = nullptr;
  // Counts how often the manager reported all objectives complete, so a repeated report would show
  // as 2.
  int allDone = 0;

  // All links are made while the scene loads, before the first frame. The listener captures this,
  // so the fixture must stay where it was built and not be copied or moved.
  explicit RelayObjective(int n) {
    ctx.LoadScene([&](engine::Scene& s) {
      for (int i = 0; i < n; ++i) {
        auto& relay = s.CreateObject("Relay" + std::to_string(i)).AddComponent<Damageable>();
        relay.disableObjectOnDestroyed = false;
        relays.push_back(&relay);
      }
      SceneObject& mission = s.CreateObject("Objectives");
      objective = &mission.AddComponent<DestroyObjectiveController>();
      for (Damageable* r : relays) objective->targets.emplace_back(r);
      auto& manager = mission.AddComponent<tarsk::objectives_system::ObjectivesManager>();
      manager.objectiveControllers.emplace_back(objective);
      manager.onObjectivesCompleted.Subscribe([this] { ++allDone; });
      SceneObject& hud = s.CreateObject("ObjectiveLine");
      text = &hud.AddComponent<engine::Text>("Destroy the relays");
      // The alpha of 0.5 differs from the 1 of both line colours, which lets a test see whether a
      // tint overwrites it.
      backing = &hud.AddComponent<engine::Image>(Vector4(0.2f, 0.2f, 0.2f, 0.5f));
      auto& colors = hud.AddComponent<tarsk::utilities::ui::UIColorManager>();
      colors.texts.emplace_back(text);
      colors.images.emplace_back(backing);
      tick = &s.CreateObject("Tick", &hud.GetTransform());
      line = &hud.AddComponent<ObjectiveUIController>();
      line->objectiveController = objective;
      line->colorManager = &colors;
      line->descriptionText = text;
      line->completeActivatedObjects.emplace_back(tick);
      line->uncompletedColor = Vector4(1, 1, 1, 1);
      line->completedColor = Vector4(0, 1, 0, 1);
    });
    // One frame lets the components start, so the line has its first text and colours before a
    // test looks at them.
    ctx.StepFrames(1);
  }
};

}  // namespace

TEST(Objectives, TheHudLineCountsPartsOnlyWhenThereAreSeveral) {
  struct Case {
    int relays;
    int destroyed;
    std::string shown;
  };
  // The counter appears from two relays on; with none or one the authored text stays bare. Each
  // case stops short of completion, so the tick must stay hidden.
  for (const Case& c : {Case{0, 0, "Destroy the relays"}, Case{1, 0, "Destroy the relays"},
                        Case{2, 1, "Destroy the relays (1/2)"}, Case{3, 2, "Destroy the relays (2/3)"}}) {
    RelayObjective o(c.relays);
    for (int i = 0; i < c.destroyed; ++i) o.relays[static_cast<std::size_t>(i)]->Damage(1000.0f);
    EXPECT_EQ(o.text->GetText(), c.shown) << c.relays << " relays";
    EXPECT_FALSE(o.objective->Completed());
    EXPECT_FALSE(o.tick->IsActiveSelf());
  }
  RelayObjective none(0);
  // With no relays nothing is ever destroyed to prompt a check, so the objective stays open until
  // one is asked for by hand.
  none.objective->CheckIsCompleted();
  EXPECT_TRUE(none.objective->Completed()) << "nothing to destroy is done at the first check";
}

TEST(Objectives, TheLastRelayCompletesTheObjectiveAndAResetBringsTheRelaysBack) {
  RelayObjective o(2);
  o.relays[0]->Damage(1000.0f);
  // One relay of two is gone, so the manager must not have reported yet.
  EXPECT_EQ(o.allDone, 0);
  o.relays[1]->Damage(1000.0f);
  EXPECT_TRUE(o.objective->Completed());
  EXPECT_EQ(o.allDone, 1);
  EXPECT_EQ(o.text->GetText(), "Destroy the relays (2/2)");
  EXPECT_TRUE(o.tick->IsActiveSelf());
  EXPECT_EQ(o.text->Colour(), Vector4(0, 1, 0, 1));
  // The completed colour has alpha 1, so 0.5 here means that only the backing's colour was
  // replaced.
  EXPECT_FLOAT_EQ(o.backing->Colour().a, 0.5f) << "the backing keeps its own alpha";

  // The reset reaches both ways: it restores the relays' health, and the line hides its tick and
  // returns to the uncompleted colour.
  o.objective->ResetObjective();
  EXPECT_FALSE(o.objective->Completed());
  EXPECT_FALSE(o.relays[0]->Destroyed());
  EXPECT_FLOAT_EQ(o.relays[1]->CurrentHealth(), o.relays[1]->HealthCapacity());
  EXPECT_FALSE(o.tick->IsActiveSelf());
  EXPECT_EQ(o.text->Colour(), Vector4(1, 1, 1, 1));
}

TEST(Objectives, TheColourManagerKeepsWhatItIsToldToKeep) {
  struct Case {
    bool alpha, saturation, lightness;
    Vector4 expected;
  };
  // Authored: a half-transparent dark red (hue 0, saturation 1, value 0.5); new colour: pure
  // blue (hue 2/3, saturation 1, value 1).
  const Vector4 authored(0.5f, 0.0f, 0.0f, 0.5f);
  // In the third case hue and saturation come from the blue and the value of 0.5 from the authored
  // red, giving (0, 0, 0.5), with the authored alpha of 0.5. In the second nothing is kept, so the
  // new colour arrives unchanged.
  for (const Case& c : {Case{true, false, false, {0, 0, 1, 0.5f}}, Case{false, false, false, {0, 0, 1, 1}},
                        Case{true, false, true, {0, 0, 0.5f, 0.5f}}}) {
    testing_support::TestContext ctx;
    engine::Image* image = nullptr;
    tarsk::utilities::ui::UIColorManager* colors = nullptr;
    ctx.LoadScene([&](engine::Scene& s) {
      SceneObject& o = s.CreateObject("Panel");
      image = &o.AddComponent<engine::Image>(authored);
      colors = &o.AddComponent<tarsk::utilities::ui::UIColorManager>();
      colors->preserveAlpha = c.alpha;
      colors->preserveSaturation = c.saturation;
      colors->preserveLightness = c.lightness;
      colors->images.emplace_back(image);
    });
    // The flags are set before this call, since they decide how the new colour is mixed with the
    // image's authored one.
    colors->SetColor(Vector4(0, 0, 1, 1));
    // The index k runs over red, green, blue and alpha, and is printed on failure to show which
    // channel is off.
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(image->Colour()[k], c.expected[k], 1e-5f) << k;
  }
}
