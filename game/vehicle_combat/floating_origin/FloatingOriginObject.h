#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/Event.h"

namespace engine {
class ParticleSystem;
class TrailRenderer;
}  // namespace engine

namespace tarsk::floating_origin_system {

// Marks an object that moves with the world when the floating origin shifts: it goes back to
// where it was plus the shift, and takes along the things below it that live in world space
// (trail points, live particles, cloth) and its physics bodies, so nothing streaks or jumps. It is
// listed with the manager while it is enabled, and leaves the list when switched off or destroyed.
class FloatingOriginObject final : public engine::Component {
 public:
  std::vector<engine::Handle<engine::TrailRenderer>> trailRenderers;  ///< active ones at and below it
  std::vector<std::vector<engine::Vector3>> trailPositions;           ///< one list per trail, in its local space
  std::vector<engine::Handle<engine::ParticleSystem>> particleSystems;  ///< active ones at and below it
  Event<> onPreOriginShift;
  Event<> onPostOriginShift;
  engine::Vector3 storedPosition{0.0f};  ///< where it was before the last shift
  bool activated = true;  ///< takes part in shifts

  /// Its position relative to the manager's own object.
  engine::Vector3 FloatingPosition() const;

  void Register();
  void Deregister();
  void SetActivation(bool on) { activated = on; }

  virtual void OnPreOriginShift();
  virtual void OnPostOriginShift(const engine::Vector3& offset);

  void OnCreate() override;
  void OnActivate() override;
  void OnDeactivate() override;
  void OnDestroyed() override;

 private:
  // The trails and particle systems at and below it, as of now (each shift takes them again).
  void TakeWorldSpacePieces();
};

}  // namespace tarsk::floating_origin_system
