#include "content/CityMissions.h"

#include <string>
#include <vector>

#include "content/UiBuilder.h"
#include "content/models/ModelKit.h"
#include "engine/animation/JointRig.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Light.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/decor/LightFlicker.h"
#include "game/decor/RotatorX.h"
#include "game/missions/GameOverTrigger.h"
#include "game/missions/GetMissionScript.h"
#include "game/missions/HideSceneObject.h"
#include "game/missions/MissionAssign.h"
#include "game/missions/TriggerEnabler.h"
#include "game/missions/gameOverScript.h"
#include "game/session/HandleMapIcons.h"
#include "game/session/MainManager.h"
#include "kits/minimap/MinimapMarker.h"

namespace content {

using engine::PrimitiveMesh;
using engine::SceneObject;
using engine::Vector3;
using engine::Vector4;
using K = ModelKit;
using M = PrimitiveMesh;
using Rig = engine::JointRig;

namespace {

constexpr int kRestSeconds = 5;  // a declined marker stays quiet this long

enum class Wants { robot, truck, dragon };

struct Mission {
  Vector3 at;
  Wants form;
  int score;
  const char* statement;
  Vector4 colour;
};

// Beside the start, on a cross street to the west; on the west avenue's crossing street; and
// out east, where the dragon has room to fly.
const Mission kMissions[] = {
    {{-20.0f, 0.0f, 0.0f}, Wants::robot, 2000, "Robot mission: score 2000 points on foot.",
     Vector4(0.2f, 0.8f, 1.0f, 1.0f)},
    {{-60.0f, 0.0f, 40.0f}, Wants::truck, 3000, "Truck mission: score 3000 points in the monster truck.",
     Vector4(1.0f, 0.6f, 0.15f, 1.0f)},
    {{60.0f, 0.0f, -40.0f}, Wants::dragon, 2500, "Dragon mission: score 2500 points as the dragon.",
     Vector4(0.5f, 1.0f, 0.35f, 1.0f)},
};

const Vector4 kHazardYellow(1.0f, 0.82f, 0.1f, 1.0f);
const Vector4 kHazardDark(0.08f, 0.08f, 0.09f, 1.0f);

// A glowing ring on the street with posts round it and a turning chevron over it; the trigger
// is a box a form drives or walks into.
SceneObject& MissionMarker(SceneObject& parent, int n, const Mission& mission) {
  SceneObject& spot = parent.GetScene().CreateObject("MissionSpot" + std::to_string(n), &parent.GetTransform());
  spot.GetTransform().SetLocalPosition(mission.at);
  spot.SetTag("Mission");
  spot.SetLayer(engine::LayerMasks::kIgnoreRaycastLayer);  // shots and sight lines pass through
  K::Light(spot, "Ring", M::Cylinder, {0.0f, 0.04f, 0.0f}, {5.0f, 0.03f, 5.0f}, mission.colour);
  // The pad inside the ring in a deep shade of the marker's colour: darker reads as a hole.
  K::Part(spot, "RingInner", M::Cylinder, {0.0f, 0.05f, 0.0f}, {4.2f, 0.03f, 4.2f},
          mission.colour * Vector4(0.45f, 0.45f, 0.45f, 1.0f));
  // Glowing posts round the ring mark it from down the street without walling in the view of
  // a form standing on it.
  for (int i = 0; i < 4; ++i) {
    const float x = (i % 2 == 0 ? 1.0f : -1.0f) * 1.7f, z = (i < 2 ? 1.0f : -1.0f) * 1.7f;
    K::Light(spot, "Post" + std::to_string(i), M::Cylinder, {x, 0.6f, z}, {0.18f, 1.2f, 0.18f}, mission.colour);
  }
  // The chevron bobs on its joint and turns on its own (a flat wedge pointing down, so the turn shows).
  SceneObject& bob = K::Joint(spot, "Bob", {0.0f, 3.2f, 0.0f});
  SceneObject& turner = K::Joint(bob, "Turner", {});
  K::Light(turner, "Chevron", M::Wedge, {}, {1.2f, 0.9f, 0.35f}, mission.colour, {0.0f, 0.0f, 180.0f});
  turner.AddComponent<game::RotatorX>().rotationVelocityZ = 90.0f;
  auto& rig = spot.AddComponent<Rig>();
  rig.AddJoint("Bob", bob);
  rig.AddMotion({"Bob", Rig::Drive::Clock, Rig::Wave::Sine, {}, {0.0f, 0.3f, 0.0f}, 0.0f, 0.5f});

  auto& trigger = spot.AddComponent<engine::BoxCollider>();
  trigger.SetTrigger(true);
  trigger.SetSize({4.5f, 4.0f, 4.5f});
  trigger.SetCenter({0.0f, 2.0f, 0.0f});
  auto& assign = spot.AddComponent<game::MissionAssign>();
  assign.isRobot = mission.form == Wants::robot;
  assign.isCar = mission.form == Wants::truck;
  assign.isBus = mission.form == Wants::dragon;
  assign.score = mission.score;
  assign.missionStatement = mission.statement;
  spot.AddComponent<game::TriggerEnabler>()._boxCollider = &trigger;
  auto& marker = spot.AddComponent<kits::MinimapMarker>();
  marker.colour = mission.colour;
  return spot;
}

void OfferOnEveryForm(game::MainManager& main) {
  std::vector<game::MainManager::Object> forms = {main.dragon, main.Dino, main.octopus, main.flyingCar};
  forms.insert(forms.end(), main.Robot.begin(), main.Robot.end());
  forms.insert(forms.end(), main.Car.begin(), main.Car.end());
  forms.insert(forms.end(), main.CarTwo.begin(), main.CarTwo.end());
  for (const auto& f : forms) {
    if (SceneObject* form = f.Get()) form->AddComponent<game::GetMissionScript>();
  }
}

engine::Button* FindButton(SceneObject& root, const std::string& name) {
  for (engine::Button* b : root.GetComponentsInChildren<engine::Button>(true)) {
    if (b->Owner().Name() == name) return b;
  }
  return nullptr;
}

// The offer panel gets its heading; "Not now" also rests the marker; "Accept" confirms with a
// short line on the HUD.
void DressOfferPanel(game::MainManager& main) {
  SceneObject* panel = main.missionAssignPanel.Get();
  if (panel == nullptr) return;
  if (engine::Text* text = main.missionText.Get(); text != nullptr && text->GetTransform().Parent() != nullptr) {
    UiBuilder::Label(text->GetTransform().Parent()->Owner(), "MissionTitle", "New mission", {0, 170, 700, 70}, 48.0f,
                     UiBuilder::kAccent);
  }
  if (engine::Button* deny = FindButton(*panel, "DenyMissionButton")) {
    deny->AddListener([] { game::MissionAssign::RestOfferedSpot(kRestSeconds); });
  }
  SceneObject* hud = main.hud.Get();
  engine::Button* accept = FindButton(*panel, "AcceptMissionButton");
  if (hud == nullptr || accept == nullptr) return;
  SceneObject& accepted =
      UiBuilder::Label(*hud, "MissionAcceptedText", "Mission accepted!", {0, 200, 600, 60}, 40.0f, UiBuilder::kAccent)
          .Owner();
  accepted.AddComponent<game::HideSceneObject>().time = 2.0f;
  accepted.SetActive(false);
  accept->AddListener([shown = engine::Handle<SceneObject>(&accepted)] {
    if (SceneObject* o = shown.Get()) o->SetActive(true);
  });
}

// A hole in the park's lawn glowing from below, with striped posts round it: falling in
// fails the level.
void Sinkhole(SceneObject& parent, const Vector3& at, game::MainManager& main) {
  SceneObject& hole = parent.GetScene().CreateObject("Sinkhole", &parent.GetTransform());
  hole.GetTransform().SetLocalPosition(at);
  hole.SetLayer(engine::LayerMasks::kIgnoreRaycastLayer);
  K::Part(hole, "Rim", M::Cylinder, {0.0f, 0.2f, 0.0f}, {4.6f, 0.04f, 4.6f}, Vector4(0.22f, 0.16f, 0.1f, 1.0f));
  K::Light(hole, "Glow", M::Cylinder, {0.0f, 0.21f, 0.0f}, {3.6f, 0.04f, 3.6f}, Vector4(1.0f, 0.35f, 0.05f, 1.0f));
  for (int i = 0; i < 4; ++i) {
    const float x = (i % 2 == 0 ? 1.0f : -1.0f) * 2.8f, z = (i < 2 ? 1.0f : -1.0f) * 2.8f;
    SceneObject& post = K::Joint(hole, "Post" + std::to_string(i), {x, 0.0f, z});
    for (int band = 0; band < 4; ++band) {
      K::Part(post, "Band" + std::to_string(band), M::Box, {0.0f, 0.3f + 0.25f * static_cast<float>(band), 0.0f},
              {0.18f, 0.25f, 0.18f}, band % 2 == 0 ? kHazardYellow : kHazardDark);
    }
  }
  auto& trigger = hole.AddComponent<engine::BoxCollider>();
  trigger.SetTrigger(true);
  trigger.SetSize({3.4f, 2.0f, 3.4f});
  trigger.SetCenter({0.0f, 1.0f, 0.0f});
  hole.AddComponent<game::GameOverTrigger>().GameOverEvent.Subscribe(
      [manager = engine::Handle<game::MainManager>(&main)] {
        if (game::MainManager* m = manager.Get()) m->LevelFailed();
      },
      &hole);
}

// A transformer box that sparks: a flickering light in its cage, and its live skirt fails the
// level on contact.
void Transformer(SceneObject& parent, const Vector3& at) {
  SceneObject& box = parent.GetScene().CreateObject("Transformer", &parent.GetTransform());
  box.GetTransform().SetLocalPosition(at);
  K::Part(box, "Cabinet", M::BevelBox, {0.0f, 1.0f, 0.0f}, {1.6f, 2.0f, 1.2f}, Vector4(0.45f, 0.5f, 0.48f, 1.0f));
  K::Part(box, "Warning", M::Box, {0.0f, 1.3f, 0.61f}, {0.7f, 0.5f, 0.02f}, kHazardYellow);
  K::Light(box, "Coil", M::Cylinder, {0.0f, 2.25f, 0.0f}, {0.5f, 0.5f, 0.5f}, Vector4(0.6f, 0.85f, 1.0f, 1.0f));
  auto& solid = box.AddComponent<engine::BoxCollider>();
  solid.SetSize({1.6f, 2.0f, 1.2f});
  solid.SetCenter({0.0f, 1.0f, 0.0f});
  SceneObject& skirt = box.GetScene().CreateObject("LiveSkirt", &box.GetTransform());
  skirt.SetLayer(engine::LayerMasks::kIgnoreRaycastLayer);
  auto& live = skirt.AddComponent<engine::BoxCollider>();
  live.SetTrigger(true);
  live.SetSize({2.6f, 2.4f, 2.2f});
  live.SetCenter({0.0f, 1.2f, 0.0f});
  skirt.AddComponent<game::gameOverScript>();
  SceneObject& spark = box.GetScene().CreateObject("Spark", &box.GetTransform());
  spark.GetTransform().SetLocalPosition({0.0f, 2.6f, 0.0f});
  auto& light = spark.AddComponent<engine::Light>(engine::Light::Type::Point);
  light.color = Vector4(0.6f, 0.8f, 1.0f, 1.0f);
  light.intensity = 1.6f;
  light.range = 7.0f;
  spark.AddComponent<game::LightFlicker>().flickerIntensity = 1.2f;
}

}  // namespace

void CityMissions::Build(SceneObject& world, game::MainManager& main) {
  SceneObject& missions = world.GetScene().CreateObject("Missions", &world.GetTransform());
  auto& icons = missions.AddComponent<game::HandleMapIcons>();
  int n = 0;
  for (const Mission& mission : kMissions) {
    icons.icon.push_back(MissionMarker(missions, n++, mission).GetComponent<kits::MinimapMarker>());
  }
  main.missionsObj = &missions;
  OfferOnEveryForm(main);
  DressOfferPanel(main);

  // The park west of the start (its lawn spans 25 m round -60, -20): the hole in its south-west
  // quarter, the transformer in its north-west one, clear of its trees and paths.
  SceneObject& hazards = world.GetScene().CreateObject("Hazards", &world.GetTransform());
  Sinkhole(hazards, {-65.0f, 0.0f, -25.0f}, main);
  Transformer(hazards, {-65.0f, 0.15f, -15.0f});
}

}  // namespace content
