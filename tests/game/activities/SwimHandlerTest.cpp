#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/activities/SwimHandler.h"
#include "tests/support/TestContext.h"

using engine::Vector3;

// The view goes under water inside a "Water" trigger and comes out when the camera leaves it;
// a trigger with another tag, or a solid tagged "Water", is not water to swim in.
TEST(SwimHandler, WaterFogIsOnExactlyWhileTheCameraIsInAWaterTrigger) {
  testing_support::TestContext ctx;
  engine::Camera* camera = nullptr;
  engine::SceneObject* eye = nullptr;
  ctx.LoadScene([&](engine::Scene& s) {
    auto volume = [&](const char* name, const char* tag, float x, bool trigger) {
      engine::SceneObject& o = s.CreateObject(name);
      o.SetTag(tag);
      o.GetTransform().SetPosition(Vector3(x, -5.0f, 0.0f));
      auto& box = o.AddComponent<engine::BoxCollider>();
      box.SetSize(Vector3(8.0f));
      box.SetTrigger(trigger);
    };
    volume("Sea", "Water", 0.0f, true);
    volume("Cloud", "Untagged", 20.0f, true);
    volume("Quay", "Water", 40.0f, false);
    eye = &s.CreateObject("Eye");
    camera = &eye->AddComponent<engine::Camera>();
    eye->AddComponent<game::SwimHandler>();
  });
  struct Step {
    Vector3 at;
    bool underwater;
  } steps[] = {{{0, 5, 0}, false},  {{0, -3, 0}, true},  {{1, -6, 2}, true},  {{0, 5, 0}, false},
               {{20, -5, 0}, false}, {{40, -5, 0}, false}, {{0, -5, 0}, true}};
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << "camera at " << step.at.x << ", " << step.at.y << ", " << step.at.z);
    eye->GetTransform().SetPosition(step.at);
    ctx.StepFrames(2);
    EXPECT_EQ(camera->filters.waterFog, step.underwater);
  }
  eye->GetComponent<game::SwimHandler>()->SetEnabled(false);  // switched off under water: the view clears
  EXPECT_FALSE(camera->filters.waterFog);
}
