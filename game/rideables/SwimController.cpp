/*
 * Looks for water at chest height on each physics step and, when the answer changes, switches the
 * walker between its own pace and gravity and the swimming ones. While in water it then shifts the
 * body vertically toward its floating depth. Set does the switching for both the step and
 * deactivation, so a component turned off in mid-swim still gives the walker its values back.
 */
#include "game/rideables/SwimController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "kits/third_person/ThirdPersonController.h"

namespace game {

bool SwimController::WaterSurface(float& surface) const {
  const engine::Vector3 chest = GetTransform().Position() + engine::Vector3(0.0f, chestHeight, 0.0f);
  auto& found = const_cast<std::vector<engine::Collider*>&>(found_);
  engine::Physics::OverlapSphere(chest, 0.05f, found, engine::LayerMasks::kEverything, engine::QueryTriggers::Collide);
  bool any = false;
  for (engine::Collider* c : found) {
    if (!c->IsTrigger() || !c->Owner().CompareTag("Water")) continue;
    const auto* box = dynamic_cast<const engine::BoxCollider*>(c);
    if (box == nullptr) continue;
    const engine::Transform& t = box->Owner().GetTransform();
    // World height of the box's top face, taking the box as upright: a centre at y 2 with size 4
    // and scale 1.5 gives 2 + 4 * 0.5 * 1.5 = 5.
    const float top = t.TransformPoint(box->Center()).y + box->Size().y * 0.5f * t.LossyScale().y;
    // The first box overwrites whatever the caller passed in, so a surface below zero is not
    // beaten by a starting value of 0.
    surface = any ? std::max(surface, top) : top;
    any = true;
  }
  return any;
}

void SwimController::OnPhysicsStep() {
  float surface = 0.0f;
  const bool inWater = WaterSurface(surface);
  Set(inWater);
  if (!inWater) return;
  // Up to the surface, never above it: the controller's walk does the rest at a swimmer's pace.
  const float dt = engine::Time::FixedDeltaTime();
  // floatDepth must stay larger than chestHeight, or the chest would leave the water at rest and
  // swimming would switch off. With the surface at 10 the feet settle at 8.3 and the chest at 9.9,
  // still under.
  const float wanted = surface - floatDepth;
  const float y = GetTransform().Position().y;
  // The step is capped in both directions, and a remainder smaller than the cap is taken whole, so
  // the body lands on the wanted height without overshooting.
  const float rise = std::clamp(wanted - y, -riseSpeed * dt, riseSpeed * dt);
  if (rise == 0.0f) return;
  if (auto* mover = Owner().GetComponent<engine::CharacterMover>()) {
    mover->Move(engine::Vector3(0.0f, rise, 0.0f));
  } else {
    GetTransform().Translate(engine::Vector3(0.0f, rise, 0.0f), engine::Space::World);
  }
}

void SwimController::OnDeactivate() { Set(false); }

void SwimController::Set(bool swimming) {
  // Acting only on a change protects the saved values: saving again while swimming would store the
  // swimmer's pace and zero gravity as the walker's own.
  if (swimming == swimming_) return;
  swimming_ = swimming;
  engine::Log::Info(swimming ? "Swimming" : "Out of the water");
  if (auto* walker = Owner().GetComponent<kits::ThirdPersonController>()) {
    if (swimming) {
      walkSpeed_ = walker->walkSpeed;
      runSpeed_ = walker->runSpeed;
      gravity_ = walker->gravity;
      walker->walkSpeed = swimSpeed;
      walker->runSpeed = swimSpeed;
      walker->gravity = 0.0f;
      walker->Halt();  // the fall it had stops at the water
    } else {
      walker->walkSpeed = walkSpeed_;
      walker->runSpeed = runSpeed_;
      walker->gravity = gravity_;
    }
  }
}

}  // namespace game
