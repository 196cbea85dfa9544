/*
 * Checks the parts that react when a camera entity changes its view: a second camera that copies
 * the main one, a cockpit part that tilts, and a parenter that moves objects between parents.
 * Cockpit builds a vehicle with an outside and an inside viewpoint and a camera rig, but does not
 * join them. Each test calls SetCameraTarget for that, which starts in the outside view, and then
 * switches with SetView. Reactions to a view change are checked at once, while copying and tilting
 * need stepped frames.
 */
#include <gtest/gtest.h>

#include "engine/core/MathUtil.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/vehicle_combat/cameras/CameraEntity.h"
#include "game/vehicle_combat/cameras/CameraTarget.h"
#include "game/vehicle_combat/cameras/CameraView.h"
#include "game/vehicle_combat/cameras/CameraViewParenter.h"
#include "game/vehicle_combat/cameras/CameraViewTarget.h"
#include "game/vehicle_combat/cameras/SecondaryCamera.h"
#include "game/vehicle_combat/engines/GimbalController.h"
#include "game/vehicle_combat/engines/VehicleControlAnimator.h"
#include "tests/game/vehicle_combat/KitArena.h"

using engine::Vector3;
namespace cams = tarsk::camera_system;

namespace {

const cams::CameraView kOutside("Outside");
const cams::CameraView kInside("Inside");

// A vehicle with an outside and an inside viewpoint, a cockpit part that tilts with its motion
// only from inside, and a camera entity (with a weapons camera) that follows it.
struct Cockpit {
  kit_arena::Arena arena;
  engine::SceneObject* car = nullptr;
  engine::SceneObject* dash = nullptr;
  tarsk::kestrel::VehicleControlAnimator* tilt = nullptr;
  cams::CameraEntity* entity = nullptr;
  engine::Camera* main = nullptr;
  engine::Camera* weapons = nullptr;

  Cockpit() {
    car = &arena.Object("car", {0, 0, 0});
    // Inactive until the viewpoints, the dash and the camera target are in place, so they all wake
    // up together.
    car->SetActive(false);
    auto& body = car->AddComponent<engine::Rigidbody>();
    body.SetUseGravity(false);
    // Without gravity and kinematic the vehicle stays put. The tilt test releases it later, and
    // with gravity still off it then slides sideways without falling.
    body.SetKinematic(true);
    for (const cams::CameraView* view : {&kOutside, &kInside}) {
      auto& v = arena.Object(view->ID(), {0, 2, view == &kOutside ? -8.0f : 0.5f}, &car->GetTransform())
                    .AddComponent<cams::CameraViewTarget>();
      v.cameraView = view;
      // The lower index comes first, so setting the target starts in the outside view, which the
      // tests rely on.
      v.sortingIndex = view == &kOutside ? 0 : 1;  // outside first
      v.positionFollowStrength = v.rotationFollowStrength = 1.0f;
    }
    dash = &arena.Object("dash", {0, 1.5f, 1}, &car->GetTransform());
    tilt = &dash->AddComponent<tarsk::kestrel::VehicleControlAnimator>();
    // With only the inside view listed, the animator has to stay off in the outside view the tests
    // start in.
    tilt->cameraViews = {&kInside};
    car->AddComponent<cams::CameraTarget>();
    car->SetActive(true);

    engine::SceneObject& rig = arena.Object("rig", {0, 10, 10});
    rig.SetActive(false);
    main = &arena.Object("lens", {0, 0, 0}, &rig.GetTransform()).AddComponent<engine::Camera>();
    entity = &rig.AddComponent<cams::CameraEntity>();
    rig.SetActive(true);
    engine::SceneObject& second = arena.Object("weaponsCamera", {0, 0, 0});
    second.SetActive(false);
    weapons = &second.AddComponent<engine::Camera>();
    // In the inside view the field of view is not copied and the rotation is. The outside view has
    // no entry here and so falls back to the defaults.
    second.AddComponent<cams::SecondaryCamera>().viewOverrideSettings = {{&kInside, false, true}};
    second.SetActive(true);
  }
};

}  // namespace

TEST(KitCameraParts, TheSecondaryCameraCopiesTheMainCameraAsEachViewSays) {
  Cockpit c;
  c.entity->SetCameraTarget(c.car->GetComponent<cams::CameraTarget>());
  c.main->fieldOfView = 40.0f;
  // Starts away from the main camera's 40, so that equal values after the frame can only come from
  // copying.
  c.weapons->fieldOfView = 90.0f;
  c.arena.ctx.StepFrames(1);
  EXPECT_FLOAT_EQ(c.weapons->fieldOfView, 40.0f);  // outside: both copied by default
  EXPECT_LT(engine::AngleDegrees(c.weapons->GetTransform().Rotation(), c.main->GetTransform().Rotation()), 0.01f);

  c.entity->SetView(&kInside);
  // A third value tells the cases apart: 70 would mean the inside view still copies, while 40 is
  // what the outside view left behind.
  c.main->fieldOfView = 70.0f;
  c.arena.ctx.StepFrames(1);
  EXPECT_FLOAT_EQ(c.weapons->fieldOfView, 40.0f);  // inside: rotation only
}

TEST(KitCameraParts, TheCockpitTiltsWithTheVehicleOnlyInItsViews) {
  Cockpit c;
  c.entity->SetCameraTarget(c.car->GetComponent<cams::CameraTarget>());
  EXPECT_FALSE(c.tilt->activated);  // outside
  c.entity->SetView(&kInside);
  EXPECT_TRUE(c.tilt->activated);

  auto* body = c.car->GetComponent<engine::Rigidbody>();
  body->SetKinematic(false);
  body->SetVelocity({10, 0, 0});  // sliding right rolls the cockpit left
  c.arena.ctx.StepFrames(10);
  const Vector3 euler = engine::QuaternionToEuler(c.dash->GetTransform().LocalRotation());
  // A small roll to the left may be read as an angle just under 360, so it is wrapped to a signed
  // one first: 358 becomes -2, which passes the -0.5 bound.
  EXPECT_LT(tarsk::kestrel::GimbalController::WrapTo180Split(euler.z), -0.5f);

  c.entity->SetView(&kOutside);  // out of its views: back upright and still
  EXPECT_FALSE(c.tilt->activated);
  // No frame is stepped after the view change, so the part has to be set upright at once and not
  // ease back.
  EXPECT_LT(engine::AngleDegrees(c.dash->GetTransform().LocalRotation(), engine::IdentityRotation()), 1e-3f);
}

TEST(KitCameraParts, AViewParenterHangsItsPartsWhereTheCurrentViewWantsThem) {
  Cockpit c;
  engine::SceneObject& hands = c.arena.Object("hands", {0, 0, 0});
  engine::SceneObject& seat = c.arena.Object("seat", {3, 1, 0}, &c.car->GetTransform());
  auto& parenter = c.arena.Object("parenter", {0, 0, 0}).AddComponent<cams::CameraViewParenter>();
  cams::CameraViewParentingItem onCamera;
  onCamera.m_Transform = &hands;
  onCamera.cameraViews = {&kInside};
  onCamera.parentType = cams::CameraViewParentType::Camera;
  onCamera.localPosition = {0, -0.3f, 0.6f};
  // Copying the first item keeps the same hands object, so two items steer one part and the
  // current view decides which of them applies.
  cams::CameraViewParentingItem onSeat = onCamera;
  onSeat.cameraViews = {&kOutside};
  onSeat.parentType = cams::CameraViewParentType::Transform;
  onSeat.parentTransform = &seat;
  onSeat.localPosition = {0, 0.5f, 0};
  parenter.cameraViewParentingItems = {onCamera, onSeat};
  // Connected after the items are filled in and before the entity gets its target, so that the
  // very first view already places the hands.
  parenter.SetCameraEntity(c.entity);

  c.entity->SetCameraTarget(c.car->GetComponent<cams::CameraTarget>());
  // The first view is the outside one, so the hands hang from the seat before any call to SetView.
  EXPECT_EQ(hands.GetTransform().Parent(), &seat.GetTransform());
  c.entity->SetView(&kInside);
  EXPECT_EQ(hands.GetTransform().Parent(), &c.main->GetTransform());
  // The item's offset is relative to the new parent and is written as given, which is why an exact
  // comparison holds.
  EXPECT_EQ(hands.GetTransform().LocalPosition(), Vector3(0, -0.3f, 0.6f));
}
