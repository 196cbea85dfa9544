#pragma once
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "kits/traffic/Node.h"
#include "kits/traffic/TrafficManager.h"

namespace testing_support {

// The traffic manager and a straight two-way road along +Z from z = -200 to z = 200 (nodes
// every 100 m), its lanes 2.2 m either side of x = 0, with a focus object far away to the east
// unless a test moves it.
struct StraightRoad {
  kits::TrafficManager* manager = nullptr;
  engine::SceneObject* focus = nullptr;
  std::vector<kits::Node*> road;

  static StraightRoad Build(engine::Scene& s) {
    StraightRoad r;
    engine::SceneObject& traffic = s.CreateObject("Traffic");
    r.manager = &traffic.AddComponent<kits::TrafficManager>();
    r.focus = &s.CreateObject("player");
    r.focus->GetTransform().SetPosition({500, 0, 0});
    r.manager->SetFocus(r.focus);
    for (int i = 0; i < 5; ++i) {
      engine::SceneObject& o = s.CreateObject("node", &traffic.GetTransform());
      o.GetTransform().SetPosition({0, 0, -200.0f + 100.0f * static_cast<float>(i)});
      auto& n = o.AddComponent<kits::Node>();
      n.widthDistance = 2.2f;
      if (!r.road.empty()) kits::Node::Link(*r.road.back(), n);
      r.road.push_back(&n);
    }
    return r;
  }

  // Ground in 60 m slabs over the cells [x0, x1] x [z0, z1]: rays onto one slab hundreds of
  // metres wide come back a few centimetres off from step to step, and wheels would bounce on it.
  static void Floor(engine::Scene& s, int x0, int x1, int z0, int z1) {
    for (int x = x0; x <= x1; ++x) {
      for (int z = z0; z <= z1; ++z) {
        engine::SceneObject& floor = s.CreateObject("floor");
        floor.GetTransform().SetPosition({60.0f * static_cast<float>(x), -0.5f, 60.0f * static_cast<float>(z)});
        floor.AddComponent<engine::BoxCollider>().SetSize({60, 1, 60});
      }
    }
  }
};

}  // namespace testing_support
