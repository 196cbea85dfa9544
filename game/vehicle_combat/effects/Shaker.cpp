/*
 * Shake() turns the transform towards a randomly offset forward direction and marks it as shaken.
 * OnLateFrame() resets the rotation when the mark is missing, then clears it, so a jolt made
 * earlier in the frame is not undone.
 */
#include "game/vehicle_combat/effects/Shaker.h"

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/time/Time.h"

namespace tarsk::effects {

engine::Transform& Shaker::Shaken() const {
  engine::SceneObject* o = shakenTransform.Get();
  return o != nullptr ? o->GetTransform() : GetTransform();
}

void Shaker::OnCreate() {
  if (Shaken().Parent() == nullptr) {
    engine::Log::Error("Shaker component must be added to a child transform that has a parent.");
  }
}

void Shaker::Shake(float level) {
  engine::Transform& t = Shaken();
  if (engine::Time::TimeScale() < 0.0001f) {
    t.SetLocalRotation(engine::IdentityRotation());
    return;
  }
  // Normalised so that the level alone sets the offset's length: level 0.5 with maxShake 0.01
  // shifts the unit forward vector by 0.005, at most about 0.3 degrees.
  const engine::Vector3 r = engine::Normalized(engine::Vector3(shakeXAxis ? engine::Random::Range(-1.0f, 1.0f) : 0.0f,
                                                               shakeYAxis ? engine::Random::Range(-1.0f, 1.0f) : 0.0f,
                                                               shakeZAxis ? engine::Random::Range(-1.0f, 1.0f) : 0.0f));
  // On a root it shakes about the world's axes.
  const engine::Transform* parent = t.Parent();
  // Aimed from the parent's axes and not from the current rotation, so successive jolts do not add
  // up.
  const engine::Vector3 forward = parent != nullptr ? parent->Forward() : engine::kForward;
  const engine::Vector3 up = parent != nullptr ? parent->Up() : engine::kUp;
  t.SetRotation(engine::LookRotation(engine::Normalized(forward + r * maxShake * level), up));
  shaken = true;
}

void Shaker::OnLateFrame() {
  if (!shaken) Shaken().SetLocalRotation(engine::IdentityRotation());
  shaken = false;
}

}  // namespace tarsk::effects
