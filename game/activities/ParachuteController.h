#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Layers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Animator;
class AudioSource;
class Camera;
class CapsuleCollider;
class Collider;
class Cloth;
class Renderer;
class Rigidbody;
}  // namespace engine

namespace kits {
class ThirdPersonCamera;
class ThirdPersonController;
}  // namespace kits

namespace game {

// The robot's jump from the plane: the free fall with its stunt poses, the chute opening
// (a folded pack that unfurls into a cloth canopy on lines), the glide the player steers, and
// the landing, where the robot lets the chute go and the level starts 4 s later.
//
// Set-up: on the parachute object, with its own animator (state "Opening") and rigid body; the
// child "mesh" holds "mesh_Stage1" (the unfurling pack) and "mesh_Stage2" (the canopy, with the
// cloth).
class ParachuteController : public engine::Component {
 public:
  static engine::Handle<ParachuteController> instance;

  // ---- configured ----
  engine::LayerMask colliderLayerMask = engine::LayerMasks::kNothing;  ///< one layer: what the cloth drapes over
  engine::Handle<kits::ThirdPersonController> _thirdPersonController;
  engine::Handle<kits::ThirdPersonCamera> _thirdPersonCamera;
  engine::Handle<engine::Camera> tpsCamera;
  engine::Handle<engine::Animator> robotAnimator;
  engine::Handle<engine::SceneObject> generalCanvas, freeFallingAirSound;
  engine::Handle<engine::CapsuleCollider> bagCollider;
  // What the dropped canopy falls over on the robot: out only for the jump, so the robot's
  // contacts in play are its own.
  engine::Handle<engine::SceneObject> clothBody;
  engine::Handle<engine::AudioSource> parachuteOpenAudio, parachuteAirAudio;
  // The chute's solid shape, off while it rides on the robot and on once it is let go, so the
  // dropped chute comes to rest on the ground.
  engine::Handle<engine::Collider> landingCollider;
  // Where the pack sits on the robot, in the robot's space.
  engine::Vector3 packOffset{0.0f, 1.6f, -0.45f};
  // The fall and the glide on the robot's walker: the fastest fall, the glide's sink and its
  // speed over the ground under the stick.
  float freeFallSpeed = 32.0f;
  float glideSinkSpeed = 6.0f;
  float glideSpeed = 9.0f;

  // ---- taken on creation ----
  engine::Handle<engine::Animator> animator;
  engine::Handle<engine::Rigidbody> rBody;
  engine::Handle<engine::Cloth> cloth;
  engine::Handle<engine::Renderer> skRend1, skRend2;

  // ---- state ----
  bool opened = false, dropped = false;
  std::vector<engine::Handle<engine::CapsuleCollider>> colliderList;

  bool Dived() const { return dived_; }
  bool Landed() const { return landed_; }

  void Init();
  // The free fall: only once the robot has left the plane, and once.
  void OnDiveBtnClick();
  // The chute opens: only during the fall, once.
  void Open();
  // The landing: the chute is let go and the level starts 4 s (real time) later. Once, and
  // only under an open chute.
  void Drop();

  ParachuteController();
  void OnCreate() override;
  void OnFrame() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  struct View {
    float distance, height, pitch, minPitch, maxPitch;
    bool locked;
  };
  void SetView(const View& view);
  View CurrentView() const;
  void SetSkyBools(bool skydive, bool glide);
  engine::Sequence Stunts();
  engine::Sequence OpeningSequence();
  engine::Sequence Braking();
  engine::Sequence StartAfterLanding();

  bool dived_ = false;
  bool landed_ = false;
  float groundedSeconds_ = 0.0f;
  // The walker's and the view's own figures, given back after the landing.
  float walkSpeed_ = 0.0f, extraGravity_ = 0.0f;
  View playView_{};
};

}  // namespace game
