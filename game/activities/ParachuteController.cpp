/*
 * Takes the robot from the fall to the ground in three steps, marked by dived_, opened and
 * dropped. The dive saves the walker's and the camera's figures and fixes the pack to the robot,
 * Open changes them for the glide, and Drop gives them back and lets the chute go. OnFrame watches
 * for the ground and calls Drop itself. The timed sequences run beside these steps, so they look
 * at the flags again after a wait before they change anything that a later step may have settled.
 */
#include "game/activities/ParachuteController.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Cloth.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/activities/SkyDiveManager.h"
#include "game/session/MainManager.h"
#include "kits/third_person/ThirdPersonCamera.h"
#include "kits/third_person/ThirdPersonController.h"

namespace game {

engine::Handle<ParachuteController> ParachuteController::instance;

namespace {

// The robot's view in each part of the jump: from above in the fall, well back under the
// canopy so the chute and its lines are in view.
struct Views {
  static constexpr float kFallDistance = 9.0f, kFallHeight = 2.5f, kFallPitch = 55.0f;
  static constexpr float kGlideDistance = 15.0f, kGlideHeight = 7.0f, kGlidePitch = 14.0f;
};

// Standing still this long under an open chute is a landing, whatever the animation said.
constexpr float kLandedSeconds = 1.5f;

// Gives null when either the child or its renderer is missing; Enable then passes over the empty
// handle.
engine::Renderer* RendererAt(engine::SceneObject& root, const char* path) {
  engine::Transform* t = root.GetTransform().Find(path);
  return t != nullptr ? t->Owner().GetComponent<engine::Renderer>() : nullptr;
}

void Enable(const engine::Handle<engine::Renderer>& r, bool on) {
  if (engine::Renderer* renderer = r.Get()) renderer->SetEnabled(on);
}

}  // namespace

// Registers the three steps under their names. Each checks the flags first, so a repeated or early
// call does nothing.
ParachuteController::ParachuteController() {
  ExposeMethod("OnDiveBtnClick", [this] { OnDiveBtnClick(); });
  ExposeMethod("Open", [this] { Open(); });
  ExposeMethod("Drop", [this] { Drop(); });
}

void ParachuteController::OnCreate() {
  if (!instance) instance = this;
  animator = Owner().GetComponent<engine::Animator>();
  rBody = Owner().GetComponent<engine::Rigidbody>();
  if (engine::Transform* stage2 = GetTransform().Find("mesh/mesh_Stage2")) {
    cloth = stage2->Owner().GetComponent<engine::Cloth>();
  }
  skRend1 = RendererAt(Owner(), "mesh/mesh_Stage1");
  skRend2 = RendererAt(Owner(), "mesh/mesh_Stage2");
  colliderList.clear();
  // Comes after the lookups, because it hides the renderers and sets up the cloth they found.
  Init();
}

void ParachuteController::Init() {
  // dived_ and landed_ are left alone, so packing the chute again does not allow a second dive.
  opened = dropped = false;
  Enable(skRend1, false);
  Enable(skRend2, false);
  if (engine::Cloth* c = cloth.Get()) {
    // A packed chute simulates nothing: the sheet wakes, from its pose then, when it is shown.
    c->SetEnabled(false);
    c->useTethers = true;
    c->useGravity = true;
    c->stretchingStiffness = 1.0f;
    c->bendingStiffness = 1.0f;
    c->friction = 1.0f;
    c->damping = 0.7f;
    c->clothSolverFrequency = 300.0f;
    // Pushes the sheet upwards against gravity while the robot hangs under it; Drop replaces this
    // with a downward 10.
    c->externalAcceleration = engine::Vector3(0.0f, 70.0f, 0.0f);
    c->randomAcceleration = engine::Vector3(25.0f);
  }
}

// Takes the camera's present figures in the form SetView accepts, so a view can be saved and put
// back whole. Without a camera it gives zeros, which SetView then has nothing to write to.
ParachuteController::View ParachuteController::CurrentView() const {
  const kits::ThirdPersonCamera* cam = _thirdPersonCamera.Get();
  if (cam == nullptr) return {};
  return {cam->defaultDistance, cam->height, cam->rotationOffsetX, cam->minPitch, cam->maxPitch, cam->lockCamera};
}

void ParachuteController::SetView(const View& view) {
  kits::ThirdPersonCamera* cam = _thirdPersonCamera.Get();
  if (cam == nullptr) return;
  cam->defaultDistance = view.distance;
  cam->height = view.height;
  cam->rotationOffsetX = view.pitch;
  cam->minPitch = view.minPitch;
  cam->maxPitch = view.maxPitch;
  cam->lockCamera = view.locked;
}

// The callers pass true and false for the fall, false and true for the glide, and false twice on
// landing, so the two are not on together.
void ParachuteController::SetSkyBools(bool skydive, bool glide) {
  if (engine::Animator* a = robotAnimator.Get()) {
    a->SetBool("Skydive", skydive);
    a->SetBool("Glide", glide);
  }
}

void ParachuteController::OnDiveBtnClick() {
  SkyDiveManager* sky = SkyDiveManager::instance.Get();
  // The fall starts from the aircraft, once.
  if (dived_ || sky == nullptr || !sky->HasJumped()) return;
  kits::ThirdPersonController* walker = _thirdPersonController.Get();
  if (walker == nullptr) return;
  // Set only once the walker is known to exist, so a call that finds none leaves the dive open to
  // a later one.
  dived_ = true;
  // The pack rides on the robot's back until the landing.
  GetTransform().SetParent(&walker->GetTransform(), false);
  // Follows the change of parent, since the offset is measured in the robot's space.
  GetTransform().SetLocalPose(packOffset, engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
  if (engine::SceneObject* air = freeFallingAirSound.Get()) air->SetActive(true);
  if (engine::SceneObject* body = clothBody.Get()) body->SetActive(true);
  SetSkyBools(true, false);
  if (engine::Animator* a = robotAnimator.Get()) a->SetFloat("SkyStunt", 0.0f);
  // Saved before Open overwrites both; Drop puts them back.
  walkSpeed_ = walker->walkSpeed;
  extraGravity_ = walker->extraGravity;
  walker->maxFallSpeed = freeFallSpeed;
  // Has to be read before the next line changes the camera, or the landing would bring back the
  // falling view.
  playView_ = CurrentView();
  SetView({Views::kFallDistance, Views::kFallHeight, Views::kFallPitch, 20.0f, 80.0f, true});
  if (kits::ThirdPersonCamera* cam = _thirdPersonCamera.Get()) cam->SetTarget(&walker->GetTransform());
  if (engine::Camera* view = tpsCamera.Get()) {
    // The rush of the fall.
    view->filters.focusBlur = true;
    view->filters.radialBlur = true;
  }
  StartSequence(Stunts());
}

// Steps SkyStunt from the dive's 0 to 0.5 after 1.5 s and to 1 after 3.5 s, then offers the open
// button. If the chute opens earlier, as on a roof, the remaining poses and the button are
// skipped.
engine::Sequence ParachuteController::Stunts() {
  co_await engine::WaitSeconds{1.5};
  if (engine::Animator* a = robotAnimator.Get(); a != nullptr && !opened) a->SetFloat("SkyStunt", 0.5f);
  co_await engine::WaitSeconds{2.0};
  if (engine::Animator* a = robotAnimator.Get(); a != nullptr && !opened) a->SetFloat("SkyStunt", 1.0f);
  // The stunts shown, the chute may open.
  if (!opened) {
    if (SkyDiveManager* sky = SkyDiveManager::instance.Get()) sky->EnableParachuteBtn();
  }
}

void ParachuteController::Open() {
  if (opened || !dived_) return;
  opened = true;
  StartSequence(OpeningSequence());
  if (SkyDiveManager* sky = SkyDiveManager::instance.Get()) sky->DisableParachuteBtn();
  if (engine::SceneObject* air = freeFallingAirSound.Get()) air->SetActive(false);
  if (engine::AudioSource* s = parachuteOpenAudio.Get()) s->Play();
  SetSkyBools(false, true);
  if (kits::ThirdPersonController* walker = _thirdPersonController.Get()) {
    // A strong pull for the braking second only; Braking lowers it to 7 at its end.
    walker->extraGravity = 110.0f;
    walker->walkSpeed = glideSpeed;
  }
  StartSequence(Braking());
  // The pitch limits move with the view: the glide's 14 fits between -20 and 15 but would fall
  // outside the dive's 20 to 80.
  SetView({Views::kGlideDistance, Views::kGlideHeight, Views::kGlidePitch, -20.0f, 15.0f, true});
  if (engine::Camera* view = tpsCamera.Get()) {
    view->farClipPlane = 350.0f;
    view->filters.focusBlur = false;
    view->filters.radialBlur = false;
  }
}

engine::Sequence ParachuteController::Braking() {
  // The canopy fills and the fall slows to the glide's sink over a second.
  kits::ThirdPersonController* walker = _thirdPersonController.Get();
  // Starting no lower than the sink speed means the limit can only come down or stay level during
  // braking, not rise.
  const float from = walker != nullptr ? std::max(walker->maxFallSpeed, glideSinkSpeed) : glideSinkSpeed;
  // A frame of zero length still moves t on by 0.001, so the loop comes to an end even when the
  // game clock stands still.
  for (float t = 0.0f; t < 1.0f; t += std::max(engine::Time::DeltaTime(), 1e-3f)) {
    // Drop has given the walker its own figures by then, and another pass would overwrite them.
    if (dropped) co_return;
    if (kits::ThirdPersonController* w = _thirdPersonController.Get()) {
      // A straight blend: from 32 to a sink of 6, the limit is 19 at t = 0.5.
      w->maxFallSpeed = from + (glideSinkSpeed - from) * std::min(t, 1.0f);
    }
    co_await engine::NextFrame{};
  }
  // The landing may have come during the last wait, after the loop's own check.
  if (dropped) co_return;
  if (kits::ThirdPersonController* w = _thirdPersonController.Get()) {
    // The last pass ran with t below 1, so the exact sink speed is set here.
    w->maxFallSpeed = glideSinkSpeed;
    w->extraGravity = 7.0f;
  }
  if (engine::AudioSource* s = parachuteAirAudio.Get()) s->Play();
}

// Shows the unfurling pack for one second, then swaps it for the canopy. The cloth is switched on
// together with its renderer, so the sheet starts to move only when it can be seen. A chute
// dropped within that first second does not get its canopy.
engine::Sequence ParachuteController::OpeningSequence() {
  Enable(skRend1, true);
  if (engine::Animator* a = animator.Get()) a->Play("Opening");
  co_await engine::WaitSeconds{1.0};
  Enable(skRend1, false);
  if (!dropped) {
    if (engine::Cloth* c = cloth.Get()) c->SetEnabled(true);
    Enable(skRend2, true);
  }
  co_await engine::WaitSeconds{1.0};
  if (engine::Cloth* c = cloth.Get()) c->damping = 0.4f;
}

// Counts unbroken time on the ground and ends the jump at 1.5 s. A frame in the air, or without a
// walker, sets the count back to zero: 1.2 s of standing followed by a hop has to begin again.
void ParachuteController::OnFrame() {
  if (!dived_ || dropped) return;
  kits::ThirdPersonController* walker = _thirdPersonController.Get();
  if (walker == nullptr || !walker->IsGrounded()) {
    groundedSeconds_ = 0.0f;
    return;
  }
  // Down with the chute still packed (a roof met before it was opened): it opens on the
  // spot, and the landing follows as under a chute.
  if (!opened) Open();
  // By this point the chute is open, which Drop requires; on a still packed one it would return
  // without doing anything.
  groundedSeconds_ += engine::Time::DeltaTime();
  if (groundedSeconds_ >= kLandedSeconds) Drop();
}

void ParachuteController::Drop() {
  if (dropped || !opened) return;
  // Set before the rest, so that Braking stops and OnFrame counts no further while the walker and
  // the cloth are given their landing figures.
  dropped = true;
  landed_ = true;
  if (engine::Cloth* c = cloth.Get()) {
    c->stretchingStiffness = 1.0f;
    c->bendingStiffness = 0.7f;
    c->worldVelocityScale = 0.0f;
    c->worldAccelerationScale = 0.0f;
    c->damping = 0.0f;
    c->externalAcceleration = engine::Vector3(0.0f, -10.0f, 0.0f);
    c->randomAcceleration = engine::Vector3(0.0f);
    c->useTethers = false;  // free to drape
  }
  // The state is optional: without it, the cloth and the rigid body alone bring the chute down.
  if (engine::Animator* a = animator.Get(); a != nullptr && a->Controller() != nullptr &&
                                            a->Controller()->FindState("Collapse") != nullptr) {
    a->Play("Collapse");
  }
  // The chute is let go: it tips back off the robot and settles behind it.
  GetTransform().SetParent(nullptr, true);
  if (engine::Collider* solid = landingCollider.Get()) solid->SetEnabled(true);
  if (engine::Rigidbody* body = rBody.Get()) {
    // Has to come before the pushes, because a kinematic body does not respond to forces. As
    // velocity changes, they act the same whatever the body's mass.
    body->SetKinematic(false);
    body->AddForce(GetTransform().Forward() * -2.0f, engine::ForceMode::VelocityChange);
    body->AddRelativeTorque(engine::Vector3(-1.0f, 0.0f, 0.0f), engine::ForceMode::VelocityChange);
  }
  if (engine::Cloth* c = cloth.Get()) {
    // Hands over the capsules the trigger has gathered up to now, leaving out those that are gone.
    // This is done once, so a capsule that enters later is not added to the cloth.
    std::vector<engine::CapsuleCollider*> capsules;
    for (const auto& h : colliderList) {
      if (engine::CapsuleCollider* capsule = h.Get()) capsules.push_back(capsule);
    }
    c->SetCapsuleColliders(capsules);
  }
  SetSkyBools(false, false);
  if (kits::ThirdPersonController* walker = _thirdPersonController.Get()) {
    const engine::Vector3 at = walker->GetTransform().Position();
    engine::Log::Info("Parachute dropped: landed at " + engine::FormatInt(static_cast<int>(std::lround(at.x))) + ", " +
                      engine::FormatInt(static_cast<int>(std::lround(at.z))));
    // The walker's own figures: the level is played on foot.
    walker->extraGravity = extraGravity_;
    walker->walkSpeed = walkSpeed_;
    walker->maxFallSpeed = 0.0f;
  }
  // Brings back the distance, pitch limits and lock that the dive found.
  SetView(playView_);
  if (engine::Camera* view = tpsCamera.Get()) view->farClipPlane = 350.0f;
  if (SkyDiveManager* sky = SkyDiveManager::instance.Get()) {
    sky->DisableParachuteBtn();
    if (engine::SceneObject* stick = sky->joystick.Get()) stick->SetActive(false);
    if (engine::SceneObject* canvas = sky->airplaneCanvas.Get()) canvas->SetActive(false);
    sky->EnableProps();
  }
  if (engine::CapsuleCollider* bag = bagCollider.Get()) bag->SetEnabled(false);
  if (engine::AudioSource* s = parachuteAirAudio.Get()) s->Stop();
  StartSequence(StartAfterLanding());
}

// Waits in real time, so a slowed or paused game clock does not hold the level back. The sky dive
// manager starts the level if there is one; otherwise the main manager is called directly.
engine::Sequence ParachuteController::StartAfterLanding() {
  co_await engine::WaitRealSeconds{4.0};
  if (engine::SceneObject* canvas = generalCanvas.Get()) canvas->SetActive(true);
  if (SkyDiveManager* sky = SkyDiveManager::instance.Get()) {
    sky->StartLevel();
  } else if (MainManager* main = MainManager::instance.Get()) {
    main->InitializeGame();
  }
  GetTransform().SetParent(nullptr, true);
  if (engine::SceneObject* body = clothBody.Get()) body->SetActive(false);
  // Left until last, as it switches off the object this sequence was started on.
  Owner().SetActive(false);
}

// Gathers capsules on the one layer for Drop to use. A mask with no bit or several bits turns this
// off: 0b1000 is accepted, 0b1010 is not.
void ParachuteController::OnTriggerEnter(engine::Collider& other) {
  // The mask names one layer; a capsule on it is what the dropped cloth falls over.
  if (!std::has_single_bit(colliderLayerMask)) return;
  auto* capsule = dynamic_cast<engine::CapsuleCollider*>(&other);
  if (capsule == nullptr || engine::LayerMasks::Only(other.Owner().Layer()) != colliderLayerMask) return;
  // A capsule is listed once, however often it enters.
  for (const auto& h : colliderList) {
    if (h.Get() == capsule) return;
  }
  colliderList.emplace_back(capsule);
}

// Also clears out handles whose capsule no longer exists, so they do not pile up.
void ParachuteController::OnTriggerExit(engine::Collider& other) {
  std::erase_if(colliderList, [&](const engine::Handle<engine::CapsuleCollider>& h) {
    return h.Get() == nullptr || h.Get() == &other;
  });
}

}  // namespace game
