#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Collider;
class SphereCollider;
}  // namespace engine

namespace game {

// A volume that strikes what comes into it while it is on (an animation or a fighting mode
// switches it): each collider once per entry. The volume is a trigger, off while this is off.
// A sphere unless a strike brings a volume of another shape.
class StrikeVolume : public engine::Component {
 public:
  engine::Handle<engine::SphereCollider> _sphereCollider;

  void OnCreate() override;
  void OnActivate() override;
  void OnDeactivate() override;
  void OnFrame() override;

 protected:
  virtual void Strike(engine::Collider& other) = 0;
  // The volume switched with the strike.
  virtual engine::Collider* Volume() const;
  // What touches the volume now (triggers included: enemy robots walk as triggers).
  virtual std::vector<engine::Collider*> Touching(engine::Collider& volume) const;

 private:
  // Asked of the world each frame, as the whirl does: kinematic enemies and cars enter too.
  std::vector<engine::Handle<engine::Collider>> inside_;
};

}  // namespace game
