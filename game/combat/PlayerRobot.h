#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Layers.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

namespace kits {
class ThirdPersonCamera;
class ThirdPersonController;
}  // namespace kits

namespace game {

class ArmGun;

// The robot's aim. At every IK pass while the fire control is held, it finds what the camera
// looks at (an enemy or car within `detectionRadius` of the line of sight first, else the
// first thing on it), eases its aim point there, and raises each arm's gun when the point lies
// on that arm's side: the left gun for a target ahead-left, the right for ahead-right, both
// for one straight ahead, neither for one behind.
class PlayerRobot : public engine::Component {
 public:
  engine::Handle<kits::ThirdPersonController> cont;  ///< no aiming without it
  bool isDummy = false;                              ///< gets no arm guns
  engine::Handle<kits::ThirdPersonCamera> cam;
  engine::Handle<engine::Animator> anim;
  float detectionRadius = 5.0f;
  engine::Handle<ArmGun> LeftGun, RightGun;  ///< made by the robot's arms when the scene starts
  engine::Vector3 target{0.0f};   ///< the smoothed aim point
  engine::Vector3 _target{0.0f};  ///< the raw aim point of the last pass
  engine::LayerMask targetLayers = engine::LayerMasks::kDefaultRaycast;
  bool shooting = false;
  float camTimer = -1.0f;
  // Where on the screen the line of sight runs, a share of its height from the bottom: the
  // centre (0.5) is the camera's forward; a follow camera centred on the robot's back wants a
  // line over its head, or the robot hides what it shoots at.
  float aimHeight = 0.5f;

  static constexpr float kSightRange = 100.0f;
  static constexpr float kAimSpeed = 100.0f;  ///< metres a second the aim point moves at most
  static constexpr float kBodyReach = 1.5f;   ///< about half a robot or car, from its middle to its skin

  // Where a shot at what the camera looks at should go now, and whether it is a target.
  engine::Vector3 LookPoint(bool* onTarget = nullptr);
  // Which guns would fire at `point`: the arm's side, by the angles the arms can reach.
  struct Sides {
    bool left = false, front = false, right = false;
  };
  Sides SidesOf(const engine::Vector3& point) const;

  void OnSceneStart() override;
  void OnAnimatorIK(int layer) override;

 private:
  bool FireHeld() const;
  bool IsOwn(const engine::Transform* t) const;

  std::vector<engine::RaycastHit> hits_;  // kept between passes: no allocation per frame
};

}  // namespace game
