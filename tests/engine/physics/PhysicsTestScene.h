/*
 * Builds named boxes and a ground slab, and records contact callbacks as plain strings that tests
 * can compare. A test creates its objects with the functions here while the scene loads, adds a
 * ContactLog to those it wants to watch, steps the simulation and then reads the log.
 */
#pragma once
// Small scene pieces shared by the physics tests.
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace physics_test {

using engine::Vector3;

inline engine::SceneObject& MakeBox(engine::Scene& scene, const std::string& name, const Vector3& position,
                                    const Vector3& size, bool body, engine::Transform* parent = nullptr) {
  engine::SceneObject& o = scene.CreateObject(name, parent);
  // Children are placed relative to their parent.
  if (parent != nullptr) {
    o.GetTransform().SetLocalPosition(position);
  } else {
    o.GetTransform().SetPosition(position);
  }
  o.AddComponent<engine::BoxCollider>().SetSize(size);
  // Without a body the box is static scenery, or a shape that belongs to a parent's body.
  if (body) o.AddComponent<engine::Rigidbody>();
  return o;
}

// The slab is 1 m thick and centred at -0.5, so its top lies at y 0 and heights in the tests can
// be read as height above ground.
inline engine::SceneObject& MakeGround(engine::Scene& scene) {
  return MakeBox(scene, "ground", Vector3(0, -0.5f, 0), Vector3(40, 1, 40), false);
}

// Writes down every contact callback its object receives, as "kind:other".
class ContactLog : public engine::Component {
 public:
  std::vector<std::string> events;
  // Gets one copy for each "hit" entry, in the same order; exits add nothing here.
  std::vector<engine::Collision> collisions;

  int Count(const std::string& entry) const {
    int n = 0;
    // Matches the whole entry, so the kind and the name must both agree.
    for (const auto& e : events) n += e == entry ? 1 : 0;
    return n;
  }
  void OnTriggerEnter(engine::Collider& other) override { events.push_back("enter:" + other.Name()); }
  void OnTriggerStay(engine::Collider& other) override { events.push_back("stay:" + other.Name()); }
  void OnTriggerExit(engine::Collider& other) override { events.push_back("exit:" + other.Name()); }
  void OnCollisionEnter(const engine::Collision& c) override {
    events.push_back("hit:" + c.collider->Name());
    collisions.push_back(c);
  }
  void OnCollisionExit(const engine::Collision& c) override { events.push_back("unhit:" + c.collider->Name()); }
};

}  // namespace physics_test
