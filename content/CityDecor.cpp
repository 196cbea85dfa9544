#include "content/CityDecor.h"

#include <string>

#include "content/UiBuilder.h"
#include "content/models/ModelKit.h"
#include "engine/core/AnimationCurve.h"
#include "engine/render/Light.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraLockHandler.h"
#include "game/camera/CameraRotation.h"
#include "game/decor/FPSCount.h"
#include "game/decor/GenericRotation.h"
#include "game/decor/ImageFill.h"
#include "game/decor/LightAnimator.h"
#include "game/decor/TrailRendererScroller.h"
#include "game/decor/wheelRotation.h"
#include "game/session/MainManager.h"
#include "kits/third_person/ThirdPersonCamera.h"

namespace content {

using engine::PrimitiveMesh;
using engine::SceneObject;
using engine::Vector3;
using engine::Vector4;
using K = ModelKit;
using M = PrimitiveMesh;

namespace {

const Vector4 kMetal(0.55f, 0.57f, 0.6f, 1.0f);
const Vector4 kDarkMetal(0.25f, 0.26f, 0.28f, 1.0f);

void LockTheRobotCamera(game::MainManager& main) {
  for (const auto& r : main.Robot) {
    if (SceneObject* robot = r.Get()) robot->AddComponent<game::CameraLockHandler>().gameCamera = main.robotCam;
  }
}

// The victory view hangs from a pivot over the podium, which a drag turns round the winner.
// Its light fades up as the staging appears.
void VictoryStage(game::MainManager& main) {
  SceneObject* victory = main.victoryTemplate.Get();
  engine::Transform* view = victory != nullptr ? victory->GetTransform().Find("VictoryCamera") : nullptr;
  if (view == nullptr) return;
  SceneObject& pivot = K::Joint(*victory, "VictoryPivot", {0.0f, 0.0f, 0.0f});
  view->SetParent(&pivot.GetTransform(), true);
  auto& orbit = pivot.AddComponent<game::CameraRotation>();
  orbit.cameraPivot = &pivot;
  orbit.rotationSpeed = 2.0f;  // the mouse axis is a tenth of a pixel: a fifth of a degree a pixel

  SceneObject& lamp = victory->GetScene().CreateObject("VictoryLight", &victory->GetTransform());
  lamp.GetTransform().SetLocalPosition({0.0f, 5.0f, 3.0f});
  auto& light = lamp.AddComponent<engine::Light>(engine::Light::Type::Point);
  light.color = Vector4(1.0f, 0.9f, 0.6f, 1.0f);
  light.range = 12.0f;
  light.intensity = 0.0f;
  auto& fade = lamp.AddComponent<game::LightAnimator>();
  fade.m_Light = &light;
  fade.maxIntensity = 2.0f;
  fade.animationLength = 1.5f;
  fade.intensityCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
}

// On the roof of every third building: a fan turning steadily and a turbine vent spinning fast.
void RoofTops(SceneObject& world) {
  int n = 0;
  for (engine::Transform* child : world.GetTransform().Children()) {
    SceneObject& roof = child->Owner();
    const std::string& name = roof.Name();
    if (name.rfind("Building_", 0) != 0 || name.size() < 5 || name.compare(name.size() - 5, 5, "_Roof") != 0) continue;
    if (n++ % 3 != 0) continue;
    const Vector3 top = roof.GetTransform().Position() + Vector3(0.0f, 0.2f, 0.0f);
    const float reach = roof.GetTransform().LocalScale().x * 0.3f;
    SceneObject& fan = world.GetScene().CreateObject(name + "Fan", &world.GetTransform());
    fan.GetTransform().SetPosition(top + Vector3(-reach, 0.0f, -reach));
    K::Part(fan, "Housing", M::Cylinder, {0.0f, 0.3f, 0.0f}, {2.2f, 0.6f, 2.2f}, kDarkMetal);
    SceneObject& blades = K::Joint(fan, "Blades", {0.0f, 0.65f, 0.0f});
    K::Part(blades, "BladeA", M::Box, {}, {1.9f, 0.05f, 0.3f}, kMetal);
    K::Part(blades, "BladeB", M::Box, {}, {0.3f, 0.05f, 1.9f}, kMetal);
    auto& turn = blades.AddComponent<game::GenericRotation>();
    turn.RotationTransform = {0.0f, 1.0f, 0.0f};
    turn.RotationSpeed = 120.0f;

    SceneObject& vent = world.GetScene().CreateObject(name + "Vent", &world.GetTransform());
    vent.GetTransform().SetPosition(top + Vector3(reach, 0.0f, reach));
    K::Part(vent, "Pipe", M::Cylinder, {0.0f, 0.4f, 0.0f}, {0.4f, 0.8f, 0.4f}, kDarkMetal);
    // The spinner turns about its own X axis, laid upright here.
    SceneObject& head = K::Joint(vent, "Head", {0.0f, 1.05f, 0.0f}, {0.0f, 0.0f, 90.0f});
    K::Part(head, "Drum", M::Sphere, {}, {0.7f, 0.75f, 0.75f}, kMetal);
    K::Part(head, "Vane", M::Box, {}, {0.72f, 0.08f, 0.8f}, kDarkMetal);
    head.AddComponent<game::wheelRotation>();
  }
}

// Two red streaks from the sports car's tail lights, scrolling with its speed.
void TailLightTrails(game::MainManager& main) {
  for (const auto& c : main.CarTwo) {
    SceneObject* car = c.Get();
    if (car == nullptr) continue;
    for (int side = 0; side < 2; ++side) {
      SceneObject& tail = car->GetScene().CreateObject("TailTrail" + std::to_string(side), &car->GetTransform());
      tail.GetTransform().SetLocalPosition({side == 0 ? -0.7f : 0.7f, 0.55f, -1.95f});
      auto& trail = tail.AddComponent<engine::TrailRenderer>();
      // Short and faint: longer ones read as beams, like the car's laser.
      trail.time = 0.15f;
      trail.minVertexDistance = 0.3f;
      trail.startWidth = 0.1f;
      trail.endWidth = 0.0f;
      trail.startColor = Vector4(1.0f, 0.15f, 0.05f, 0.45f);
      trail.endColor = Vector4(1.0f, 0.1f, 0.05f, 0.0f);
      tail.AddComponent<game::TrailRendererScroller>();
    }
  }
}

// The loading screen's ring fills and empties while the next scene loads.
void LoadingRing(game::MainManager& main) {
  SceneObject* loading = main.loading.Get();
  engine::Transform* content = loading != nullptr ? loading->GetTransform().Find("Content") : nullptr;
  if (content == nullptr) return;
  SceneObject& ring = UiBuilder::Block(content->Owner(), "LoadingRing", {0, -100, 90, 90}, UiBuilder::kAccent);
  auto* image = ring.GetComponent<engine::Image>();
  image->SetType(engine::Image::Type::Filled);
  image->SetFillMethod(engine::Image::FillMethod::Radial360);
  image->SetFillAmount(0.0f);
  auto& fill = ring.AddComponent<game::ImageFill>();
  fill.fillImage = image;
  fill.fillValue = 1.0f;
  fill.fillSpeed = 1.2f;
}

// Developers only: the frame rate in the top left corner, on a canvas of its own that stays
// across scene loads; once made it is not made again.
void FrameCounter(SceneObject& world) {
  if (!game::MainManager::developerTools || engine::FindObjectOfType<game::FPSCount>(true) != nullptr) return;
  SceneObject& canvas = UiBuilder::MakeCanvas(world.GetScene(), "FPSCounter", 50);
  engine::Text& text = UiBuilder::Label(canvas, "FPSText", "", {-590, 340, 90, 30}, 18.0f, UiBuilder::kAccent);
  canvas.AddComponent<game::FPSCount>().fpsText = &text;
}

}  // namespace

void CityDecor::Build(SceneObject& world, game::MainManager& main) {
  LockTheRobotCamera(main);
  VictoryStage(main);
  RoofTops(world);
  TailLightTrails(main);
  LoadingRing(main);
  FrameCounter(world);
}

}  // namespace content
