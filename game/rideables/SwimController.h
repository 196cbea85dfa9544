#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Collider;
}

namespace kits {
class ThirdPersonController;
}

namespace game {

// On a walking form: in deep water (a trigger box tagged "Water" over its chest) it swims: it
// floats with its head out at the surface instead of sinking, at a swimmer's pace. On land, or
// in water too shallow to reach its chest, it walks and falls as ever.
class SwimController : public engine::Component {
 public:
  float chestHeight = 1.6f;   ///< above the form's feet: deeper water than this floats it
  float floatDepth = 1.7f;    ///< how far under the surface its feet hang while it swims
  float swimSpeed = 2.5f;     ///< metres per second at full stick
  float riseSpeed = 3.0f;     ///< metres per second back up to the surface

  bool IsSwimming() const { return swimming_; }
  // The top of the water round the chest, if any: the highest water box holding that point.
  bool WaterSurface(float& surface) const;

  void OnPhysicsStep() override;
  void OnDeactivate() override;

 private:
  void Set(bool swimming);

  bool swimming_ = false;
  float walkSpeed_ = 0.0f, runSpeed_ = 0.0f, gravity_ = 0.0f;  ///< the walker's own, put back on land
  std::vector<engine::Collider*> found_;
};

}  // namespace game
