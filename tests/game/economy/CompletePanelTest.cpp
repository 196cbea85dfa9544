#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/economy/CompletePanel.h"
#include "tests/support/TestContext.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

// A hidden panel with `objects` objects to reveal and `places` markers for them, each marker
// further right and larger than the last.
struct Panel {
  testing_support::TestContext ctx;
  SceneObject* panel = nullptr;
  std::vector<SceneObject*> objects, places;

  Panel(int count, int placeCount) {
    ctx.LoadScene([&](engine::Scene& scene) {
      panel = &scene.CreateObject("Panel");
      auto& reveal = panel->AddComponent<game::CompletePanel>();
      for (int i = 0; i < count; ++i) {
        SceneObject& o = scene.CreateObject("Object" + std::to_string(i), &panel->GetTransform());
        o.SetActive(false);
        objects.push_back(&o);
        reveal.objects.push_back(&o);
      }
      for (int i = 0; i < placeCount; ++i) {
        SceneObject& p = scene.CreateObject("Place" + std::to_string(i), &panel->GetTransform());
        p.GetTransform().SetLocalPosition(Vector3(100.0f * static_cast<float>(i + 1), 50.0f, 0.0f));
        p.GetTransform().SetLocalScale(Vector3(static_cast<float>(i + 2)));
        places.push_back(&p);
        reveal.pos.push_back(&p);
      }
      panel->SetActive(false);
    });
    // End panels show over a stopped game.
    engine::Time::SetTimeScale(0.0f);
  }
  ~Panel() { engine::Time::SetTimeScale(1.0f); }
  int Shown() const {
    int n = 0;
    for (SceneObject* o : objects) n += o->IsActiveInHierarchy() ? 1 : 0;
    return n;
  }
};

// Every half second one more object comes, and it springs to its marker's place and size, on
// real time while the game stands still.
TEST(CompletePanel, RevealsItsObjectsOneByOneIntoTheirPlacesAtTimeScaleZero) {
  Panel p(3, 3);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE("activation " + std::to_string(round + 1));
    p.panel->SetActive(true);
    EXPECT_EQ(p.Shown(), 0);
    p.ctx.Simulate(0.45);
    for (int expected = 1; expected <= 3; ++expected) {
      EXPECT_EQ(p.Shown(), expected - 1);
      p.ctx.Simulate(0.1);
      EXPECT_EQ(p.Shown(), expected);
      p.ctx.Simulate(0.4);
    }
    p.ctx.Simulate(0.2);
    for (std::size_t i = 0; i < 3; ++i) {
      const engine::Transform& t = p.objects[i]->GetTransform();
      EXPECT_NEAR(glm::length(t.Position() - p.places[i]->GetTransform().Position()), 0.0f, 1e-3f) << i;
      EXPECT_NEAR(t.LocalScale().x, p.places[i]->GetTransform().LocalScale().x, 1e-3f) << i;
    }
    // Shown again, the panel replays the reveal from its first object.
    p.panel->SetActive(false);
  }
}

// With fewer markers than objects the reveal ends at the first object that has none; an
// empty panel reveals nothing.
TEST(CompletePanel, EndsAtTheFirstObjectWithoutAPlace) {
  struct Case {
    int objects, places, shown;
  };
  for (Case c : {Case{3, 1, 2}, Case{0, 0, 0}}) {
    SCOPED_TRACE(c.places);
    Panel p(c.objects, c.places);
    p.panel->SetActive(true);
    p.ctx.Simulate(3.0);
    EXPECT_EQ(p.Shown(), c.shown);
    if (c.objects > 0) {
      EXPECT_TRUE(p.ctx.Logged("no place for Object1"));
    }
    EXPECT_TRUE(p.ctx.Errors().empty());
  }
}

}  // namespace
