#pragma once
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/physics/Layers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "kits/weapon_effects/DamageDelivery.h"

namespace engine {
class LineRenderer;
class Transform;
}  // namespace engine

namespace kits {

class EffectPool;

// A constant beam: on while the trigger is held (Hold every frame), it reaches from the muzzle
// to the first thing in its way (its owner and the owner's parts excepted) and burns that
// thing at a steady rate, counted on the fixed physics step so the burn does not depend on
// the frame rate. Whole points of damage are handed on as they build up. A ribbon on its
// object (a LineRenderer, made when none is there) draws it.
class BeamEmitter final : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> owner;   ///< never burnt by its own beam
  engine::Handle<EffectPool> effects;          ///< the glow where it burns, when set
  DamageDelivery delivery;
  float damagePerSecond = 50.0f;
  float range = 80.0f;        ///< metres
  float muzzleOffset = 0.4f;  ///< metres along its forward
  float width = 0.12f;
  engine::Vector4 colour{0.9f, 0.35f, 1.0f, 0.9f};
  engine::LayerMask mask = engine::LayerMasks::kDefaultRaycast;
  bool strikesBodyTriggers = false;  ///< as a shot's setting of that name

  // Keeps the beam on for this frame and the next physics steps, along `direction` (its
  // object's forward for a zero one). Call it every frame the trigger is held.
  void Hold(const engine::Vector3& direction);
  void Hold() { Hold(engine::Vector3(0.0f)); }

  bool IsOn() const;
  engine::Vector3 Muzzle() const;
  const engine::Vector3& End() const { return end_; }          ///< where the beam stops now
  engine::SceneObject* Burning() const { return burning_.Get(); }  ///< what it burns now, if anything
  std::int64_t DamageDealt() const { return dealt_; }

  void OnSceneStart() override;
  void OnPhysicsStep() override;
  void OnFrame() override;
  void OnDeactivate() override;

 private:
  bool IsOwners(const engine::Transform* t) const;
  void Trace(float dt);
  void Draw();
  engine::LineRenderer* Line();

  engine::LineRenderer* line_ = nullptr;
  std::uint64_t heldFrame_ = 0;
  bool held_ = false;
  engine::Vector3 direction_{0.0f, 0.0f, 1.0f};
  engine::Vector3 end_{0.0f};
  engine::Handle<engine::SceneObject> burning_;
  float carry_ = 0.0f;
  float sinceGlow_ = 1e6f;
  std::int64_t dealt_ = 0;
};

}  // namespace kits
