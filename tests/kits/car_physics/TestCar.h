#pragma once
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace kits_testing {

// The kit tests' car body: a 1200 kg box on four sprung wheels (0.35 m, settling 0.3 m of
// their travel under its weight), facing +Z. The controller is the test's to add and tune.
inline void BuildTestCar(engine::Scene& s, engine::SceneObject& o) {
  auto& box = o.AddComponent<engine::BoxCollider>();
  box.SetSize({1.8f, 0.6f, 3.8f});
  box.SetCenter({0, 0.5f, 0});
  for (int i = 0; i < 4; ++i) {
    engine::SceneObject& axle = s.CreateObject("wheel", &o.GetTransform());
    axle.GetTransform().SetLocalPosition({i % 2 == 0 ? -0.95f : 0.95f, 0.0f, i < 2 ? 1.3f : -1.3f});
    auto& w = axle.AddComponent<engine::WheelCollider>();
    w.radius = 0.35f;
    w.spring = 1200.0f * 9.81f / (4.0f * 0.3f * 0.5f);
    w.damper = 3600.0f;
  }
  auto& body = o.AddComponent<engine::Rigidbody>();
  body.SetMass(1200.0f);
  body.SetAngularDrag(1.0f);
}

}  // namespace kits_testing
