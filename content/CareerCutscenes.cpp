#include "content/CareerCutscenes.h"

#include <string>

#include "content/CareerLevels.h"
#include "content/UiBuilder.h"
#include "content/templates/PlayerForms.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/sequence/ActivationTrack.h"
#include "engine/sequence/CutscenePlayer.h"
#include "engine/sequence/TextTrack.h"
#include "engine/sequence/TransformTrack.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchOnly.h"
#include "game/session/MainManager.h"
#include "game/session/TimelineController.h"

namespace content {

using B = UiBuilder;
using engine::PrimitiveMesh;
using engine::SceneObject;
using engine::TransformTrack;
using engine::Vector3;
using engine::Vector4;
using P = PlayerForms;

namespace {

struct Captions {
  const char* lines[3];
};

// What each of the three cutscenes says, a line at a time.
const Captions kCaptions[game::TimelineController::kCutsceneLevels] = {
    {{"Enemy robots have landed on Main Street.", "The city's defences are down.",
      "Stop them before they spread."}},
    {{"Downtown is next in their sights.", "Gunners are dropping in with the brawlers.", "Hold downtown."}},
    {{"Rogue machines are gathering by the City Park.", "Snipers cover them from the far side.",
      "Hunt them all down."}},
};

// The letterbox, the level's title, the captions and the Skip button, over the game's HUD.
struct Overlay {
  SceneObject& canvas;
  engine::Text& title;
  engine::Text& caption;
};

Overlay BuildOverlay(engine::Scene& scene, game::TimelineController& timeline) {
  SceneObject& canvas = B::MakeCanvas(scene, "CutsceneCanvas", 5);
  const Vector4 black(0.0f, 0.0f, 0.0f, 1.0f);
  for (SceneObject* bar : {&B::Panel(canvas, "LetterboxTop", {0, 315, B::kWidth, 90}, black),
                           &B::Panel(canvas, "LetterboxBottom", {0, -315, B::kWidth, 90}, black)}) {
    bar->GetComponent<engine::Image>()->SetRaycastTarget(false);  // clicks reach the Skip button only
  }
  engine::Text& title = B::Label(canvas, "CutsceneTitle", "", {0, 315, 900, 60}, 34.0f, B::kAccent);
  engine::Text& caption = B::Label(canvas, "CutsceneCaption", "", {0, -315, 900, 60}, 28.0f);
  B::Bound(canvas, "SkipButton", "Skip", {560, -315, 140, 56}, timeline, &game::TimelineController::SkipCutscene);
  // On a keyboard the key does the same; a touch screen has only the button.
  engine::Text& hint = B::Label(canvas, "SkipHint", "", {440, -315, 100, 40}, 18.0f);
  hint.Owner().AddComponent<engine::TouchOnly>().keyboardText = "Esc";
  canvas.SetActive(false);
  return {canvas, title, caption};
}

// A dark grey hull with stubby wings and red running lights, and the beam it lowers its cargo
// by.
SceneObject& Dropship(SceneObject& parent, const std::string& name) {
  SceneObject& ship = parent.GetScene().CreateObject(name, &parent.GetTransform());
  const Vector4 hull(0.22f, 0.23f, 0.26f, 1.0f), red(0.95f, 0.1f, 0.08f, 1.0f);
  P::Part(ship, "Hull", PrimitiveMesh::Box, {0, 0, 0}, {5.0f, 1.8f, 11.0f}, hull);
  P::Part(ship, "Cockpit", PrimitiveMesh::Sphere, {0, 0.6f, 4.2f}, {2.6f, 1.4f, 3.0f}, Vector4(0.1f, 0.12f, 0.16f, 1.0f));
  P::Part(ship, "Wings", PrimitiveMesh::Box, {0, 0, -1.0f}, {14.0f, 0.4f, 3.5f}, hull);
  P::Part(ship, "LightLeft", PrimitiveMesh::Sphere, {-7.0f, 0, -1.0f}, Vector3(0.7f), red);
  P::Part(ship, "LightRight", PrimitiveMesh::Sphere, {7.0f, 0, -1.0f}, Vector3(0.7f), red);
  // Down to the street from the hover height.
  SceneObject& beam = P::Part(ship, "Beam", PrimitiveMesh::Cylinder, {0, -12.5f, 0}, {1.1f, 12.5f, 1.1f},
                              Vector4(1.0f, 0.55f, 0.35f, 1.0f));
  beam.SetActive(false);
  return ship;
}

engine::CutscenePlayer& Cutscene(SceneObject& world, int index, const CareerLevels::Level& level,
                                 const Overlay& overlay, SceneObject* gameCanvas) {
  const std::string n = std::to_string(index);
  SceneObject& root = world.GetScene().CreateObject("IntroCutscene" + n, &world.GetTransform());
  auto& player = root.AddComponent<engine::CutscenePlayer>();

  SceneObject& cameraObject = world.GetScene().CreateObject("CutsceneCamera" + n, &root.GetTransform());
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  camera.depth = 4.0f;  // over the intro's view and the robot's, while it runs
  camera.farClipPlane = 600.0f;
  camera.backgroundColor = Vector4(0.55f, 0.7f, 0.9f, 1.0f);
  SceneObject& ship = Dropship(root, "Dropship" + n);
  SceneObject& beam = ship.GetTransform().Find("Beam")->Owner();

  const double end = CareerCutscenes::kLength;
  const engine::Quaternion facing = engine::EulerToQuaternion({0.0f, level.heading, 0.0f});
  const Vector3 ahead = facing * engine::kForward;
  const Vector3 right(ahead.z, 0.0f, -ahead.x);
  const Vector3 hover = level.spawner + Vector3(0.0f, 24.0f, 0.0f) + ahead * 10.0f;
  // The ship comes in from far down the street ahead, over the roofs, toward the camera.
  const Vector3 shipFrom = hover + ahead * 150.0f + right * 30.0f + Vector3(0.0f, 36.0f, 0.0f);
  // The camera stays above the roofs (the tallest are 42 m) until it is over the level's
  // street, comes down along it behind the start, and ends where the robot's own view takes
  // over: behind and above the robot.
  player.AddTrack<TransformTrack>(&cameraObject)
      .Add(TransformTrack::Looking(0.0, level.start - ahead * 90.0f + right * 60.0f + Vector3(0.0f, 75.0f, 0.0f),
                                   level.start))
      .Add(TransformTrack::Looking(3.5, level.start - ahead * 55.0f + Vector3(0.0f, 50.0f, 0.0f), hover))
      .Add(TransformTrack::Looking(6.5, level.start - ahead * 20.0f + Vector3(0.0f, 13.0f, 0.0f), hover))
      .Add(TransformTrack::Looking(end, level.start - ahead * 7.0f + Vector3(0.0f, 3.5f, 0.0f),
                                   level.start + ahead * 12.0f + Vector3(0.0f, 1.5f, 0.0f)));
  const engine::Quaternion shipHeading = TransformTrack::Looking(0.0, shipFrom, hover).rotation;
  player.AddTrack<TransformTrack>(&ship)
      .Add({0.0, shipFrom, shipHeading})
      .Add({5.0, hover, shipHeading})
      .Add({end, hover + Vector3(0.0f, 1.0f, 0.0f), shipHeading});
  player.AddTrack<engine::ActivationTrack>(&ship, 0.0, end);
  player.AddTrack<engine::ActivationTrack>(&beam, 5.2, end);
  player.AddTrack<engine::ActivationTrack>(&overlay.canvas, 0.0, end);
  if (gameCanvas != nullptr) player.AddTrack<engine::ActivationTrack>(gameCanvas, 0.0, end, false);

  engine::Handle<engine::Text> title = &overlay.title, caption = &overlay.caption;
  auto writeTo = [](engine::Handle<engine::Text> text) {
    return [text](const std::string& s) {
      if (engine::Text* t = text.Get()) t->SetText(s);
    };
  };
  player.AddTrack<engine::TextTrack>(writeTo(title)).Add(0.3, 4.0, "Level " + std::to_string(index + 1) + ": " + level.place);
  const Captions& lines = kCaptions[index];
  player.AddTrack<engine::TextTrack>(writeTo(caption))
      .Add(0.8, 3.6, lines.lines[0])
      .Add(3.6, 6.3, lines.lines[1])
      .Add(6.3, end, lines.lines[2]);
  root.SetActive(false);  // the sky dive shows the level's own
  return player;
}

}  // namespace

void CareerCutscenes::Build(engine::Scene& scene, SceneObject& world, game::MainManager& main) {
  auto& timeline = scene.CreateObject("TimelineController").AddComponent<game::TimelineController>();
  const Overlay overlay = BuildOverlay(scene, timeline);
  // The whole game canvas (HUD and objective) waits until the cutscene is over.
  SceneObject* gameCanvas = nullptr;
  if (SceneObject* hud = main.hud.Get(); hud != nullptr && hud->GetTransform().Parent() != nullptr) {
    gameCanvas = &hud->GetTransform().Parent()->Owner();
  }
  const auto& levels = CareerLevels::Table();
  for (int i = 0; i < game::TimelineController::kCutsceneLevels; ++i) {
    timeline.timelineDirector.push_back(&Cutscene(world, i, levels[static_cast<std::size_t>(i)], overlay, gameCanvas));
  }
}

}  // namespace content
