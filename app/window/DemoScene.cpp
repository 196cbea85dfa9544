/*
 * Builds the renderer's demo in two independent halves: a scene of shapes, lights and effects, and
 * a fixed panel of flat UI. The scene manager is given the builder function under the demo's index
 * and name, while the window front end asks for a callable that yields the UI to draw. That
 * callable joins the halves on each call, copying the UI system's current draw list and appending
 * the panel's items after it. Positions are written out by hand, so shapes that belong together,
 * such as the box and its label, have to be moved together.
 */
#include "app/window/DemoScene.h"

#include <memory>
#include <string>

#include "app/window/DemoSpinner.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace app {
namespace {

using engine::MeshRenderer;
using engine::PrimitiveMesh;
using engine::Vector3;
using engine::Vector4;

// Hands back the new object so that the caller can go on to scale it, add components or parent
// something to it. Each call makes its own material, so changing one shape's colour later leaves
// the others alone.
engine::SceneObject& Primitive(engine::Scene& scene, const char* name, PrimitiveMesh mesh, const Vector3& at,
                               const Vector4& colour) {
  engine::SceneObject& o = scene.CreateObject(name);
  o.GetTransform().SetPosition(at);
  o.AddComponent<MeshRenderer>(mesh).SetMaterial(std::make_shared<engine::Material>(name, colour));
  return o;
}

// A card in the world standing on the point: 120 x 36 canvas units of a centimetre each.
void BoxLabel(engine::Scene& scene, const Vector3& at) {
  // The card is a scene object of its own and not a child of the box, so the box's spinning does
  // not turn the label. This reference is used again after further CreateObject calls and must
  // stay valid across them.
  engine::SceneObject& card = scene.CreateObject("Box Label");
  card.GetTransform().SetPosition(at);
  card.GetTransform().SetLocalScale(Vector3(0.01f));
  card.AddComponent<engine::Canvas>().SetMode(engine::Canvas::RenderMode::WorldSpace);
  auto& rect = card.AddComponent<engine::RectTransform>();
  // At the scale of 0.01 this comes to 1.2 by 0.36 world units.
  rect.SetSizeDelta({120.0f, 36.0f});
  // The pivot is the middle of the bottom edge, so the card rises from the given point instead of
  // being centred on it.
  rect.SetPivot({0.5f, 0.0f});
  engine::SceneObject& back = scene.CreateObject("Back", &card.GetTransform());
  back.AddComponent<engine::RectTransform>().Stretch();
  back.AddComponent<engine::Image>(Vector4(0.08f, 0.1f, 0.16f, 0.8f));
  engine::SceneObject& name = scene.CreateObject("Name", &card.GetTransform());
  name.AddComponent<engine::RectTransform>().Stretch();
  name.AddComponent<engine::Text>("BOX", 28.0f).SetColour(Vector4(1.0f, 0.85f, 0.3f, 1.0f));
}

}  // namespace

void BuildDemoScene(engine::Scene& scene) {
  engine::SceneObject& camera = scene.CreateObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.GetTransform().SetPosition(Vector3(0.0f, 4.0f, -9.0f));
  camera.GetTransform().LookAt(Vector3(0.0f, 1.0f, 0.0f));
  camera.AddComponent<engine::Camera>();

  engine::SceneObject& sun = scene.CreateObject("Sun");
  // A directional light shines along its rotation, so the sun gets angles and no position, while
  // the point light below gets a position and a range.
  sun.GetTransform().SetEulerAngles(Vector3(50.0f, -30.0f, 0.0f));
  sun.AddComponent<engine::Light>(engine::Light::Type::Directional).intensity = 0.9f;
  engine::SceneObject& lamp = scene.CreateObject("Lamp");
  lamp.GetTransform().SetPosition(Vector3(2.5f, 2.5f, -1.5f));
  auto& point = lamp.AddComponent<engine::Light>(engine::Light::Type::Point);
  point.color = Vector4(1.0f, 0.8f, 0.5f, 1.0f);
  point.range = 6.0f;

  Primitive(scene, "Ground", PrimitiveMesh::Plane, Vector3(0.0f), Vector4(0.45f, 0.5f, 0.45f, 1.0f))
      .GetTransform()
      .SetLocalScale(Vector3(2.0f, 1.0f, 2.0f));
  Primitive(scene, "Box", PrimitiveMesh::Box, Vector3(-3.0f, 0.75f, 0.0f), Vector4(0.85f, 0.25f, 0.2f, 1.0f))
      .AddComponent<DemoSpinner>();
  BoxLabel(scene, Vector3(-3.0f, 1.35f, 0.0f));  // just over its top, clear of the panel
  Primitive(scene, "Sphere", PrimitiveMesh::Sphere, Vector3(-1.0f, 0.75f, 1.0f), Vector4(0.2f, 0.45f, 0.9f, 1.0f))
      .GetTransform()
      .SetLocalScale(Vector3(1.5f));
  Primitive(scene, "Capsule", PrimitiveMesh::Capsule, Vector3(1.2f, 1.0f, 0.5f), Vector4(0.3f, 0.8f, 0.35f, 1.0f));
  engine::SceneObject& cylinder =
      Primitive(scene, "Cylinder", PrimitiveMesh::Cylinder, Vector3(3.2f, 1.0f, 1.5f), Vector4(0.95f, 0.8f, 0.2f, 1.0f));

  engine::SceneObject& sparks = scene.CreateObject("Sparks", &cylinder.GetTransform());
  // The offset is local to the cylinder, which stands unturned and unscaled at height 1, so the
  // sparks leave from height 2.1.
  sparks.GetTransform().SetLocalPosition(Vector3(0.0f, 1.1f, 0.0f));
  sparks.GetTransform().SetEulerAngles(Vector3(-90.0f, 0.0f, 0.0f));  // forward points up
  auto& particles = sparks.AddComponent<engine::ParticleSystem>();
  particles.emissionRate = 40.0f;
  particles.startSpeed = 2.5f;
  particles.gravity = 3.0f;
  particles.startSize = 0.12f;
  particles.startColor = Vector4(1.0f, 0.6f, 0.1f, 1.0f);
  // The end alpha of 0 lets the sparks fade out while they redden, instead of vanishing at full
  // strength.
  particles.endColor = Vector4(1.0f, 0.2f, 0.0f, 0.0f);

  engine::SceneObject& beam = scene.CreateObject("Beam");
  auto& line = beam.AddComponent<engine::LineRenderer>();
  // The ends lie straight above the centres of the sphere and the capsule. They are plain numbers,
  // so moving either shape means changing them here too.
  line.SetPositions({Vector3(-1.0f, 1.5f, 1.0f), Vector3(1.2f, 2.2f, 0.5f)});
  line.startColor = Vector4(0.3f, 1.0f, 1.0f, 0.9f);
  line.endColor = Vector4(0.9f, 0.3f, 1.0f, 0.9f);
  line.startWidth = 0.12f;
  line.endWidth = 0.04f;

  engine::SceneObject& comet = Primitive(scene, "Comet", PrimitiveMesh::Sphere, Vector3(0.0f, 2.8f, 0.0f),
                                         Vector4(1.0f, 1.0f, 1.0f, 1.0f));
  comet.GetTransform().SetLocalScale(Vector3(0.3f));
  auto& orbit = comet.AddComponent<DemoSpinner>();
  // At 90 degrees a second one lap takes four seconds. The spinner sets the position itself, so
  // its first frame replaces the starting place above with a point on the circle, close to (2.5,
  // 2.8, 1).
  orbit.degreesPerSecond = 90.0f;
  orbit.orbitRadius = 2.5f;
  orbit.centre = Vector3(0.0f, 2.8f, 1.0f);
  auto& trail = comet.AddComponent<engine::TrailRenderer>();
  trail.time = 1.0f;
  trail.startColor = Vector4(1.0f, 1.0f, 0.7f, 0.8f);

  auto& music = scene.CreateObject("Music").AddComponent<engine::AudioSource>();
  music.clip = engine::AudioClips::Get("music");
  music.loop = true;
  music.volume = 0.5f;  // starts when the scene goes live (play on activation)
}

void RegisterDemoScene(engine::SceneManager& scenes) {
  // Nothing is built at this point; the manager only receives the function that fills a scene.
  scenes.Register(kDemoSceneIndex, kDemoSceneName, BuildDemoScene);
}

std::function<const engine::UiDrawList*()> DemoUiSource() {
  using engine::UiDrawList;
  using Fill = UiDrawList::FillMethod;
  // Shared ownership keeps the list alive inside the returned callable after this function ends.
  // The items are built once, and their order matters: later ones cover earlier ones.
  auto list = std::make_shared<UiDrawList>();
  list->AddQuad({kDemoPanel, {0.08f, 0.1f, 0.16f, 0.85f}, "", 1.0f, 10.0f});
  list->AddText({{{60.0f, 55.0f}, {440.0f, 105.0f}}, "IRONFOLD", 40.0f, {1.0f, 0.85f, 0.3f, 1.0f}, UiDrawList::Align::Center});
  list->AddText({{{60.0f, 115.0f}, {440.0f, 145.0f}}, "Primitives, lights and effects", 18.0f,
                 {0.9f, 0.9f, 0.95f, 1.0f}, UiDrawList::Align::Center});
  list->AddQuad({{{80.0f, 160.0f}, {420.0f, 176.0f}}, {0.25f, 0.25f, 0.3f, 1.0f}, "", 1.0f, 4.0f});
  // Same rectangle as the track before it, filled to 0.65: of its 340 pixels 221 are coloured,
  // from x 80 to 301.
  list->AddQuad({{{80.0f, 160.0f}, {420.0f, 176.0f}}, {0.3f, 0.85f, 0.4f, 1.0f}, "", 0.65f, 4.0f});
  list->AddQuad({kDemoButton, {0.2f, 0.5f, 0.95f, 1.0f}, "", 1.0f, 8.0f});
  list->AddText({kDemoButton, "PLAY", 32.0f, {1.0f, 1.0f, 1.0f, 1.0f}, UiDrawList::Align::Center});

  // A cooldown ring: a round track, the sweep over it, and the panel's colour punched through
  // the middle.
  const float ringRadius = (kDemoRing.max.x - kDemoRing.min.x) * 0.5f;
  // A square with a corner radius of half its side is a circle: the ring is 76 pixels wide, so the
  // radius is 38.
  list->AddQuad({kDemoRing, {0.25f, 0.25f, 0.3f, 1.0f}, "", 1.0f, ringRadius});
  // Origin 2 is the top and the last argument makes the sweep clockwise; a fill of 0.7 covers 252
  // of the 360 degrees.
  list->AddQuad({kDemoRing, {1.0f, 0.75f, 0.2f, 1.0f}, "", kDemoRingFill, ringRadius, Fill::Radial360, 2, true});
  const UiDrawList::Rect hole{kDemoRing.min + 9.0f, kDemoRing.max - 9.0f};
  // Nine pixels in on each side leaves a disc 58 wide with radius 29, and so a band nine pixels
  // thick. It is opaque, unlike the panel, because the ring would otherwise show through.
  list->AddQuad({hole, {0.08f, 0.1f, 0.16f, 1.0f}, "", 1.0f, ringRadius - 9.0f});
  // The added half rounds to the nearest whole number; the cast alone cuts off the fraction, which
  // could turn a product just under 70 into 69.
  const std::string percent = std::to_string(static_cast<int>(kDemoRingFill * 100.0f + 0.5f)) + "%";
  list->AddText({hole, percent, 18.0f, {1.0f, 1.0f, 1.0f, 1.0f}, UiDrawList::Align::Center});
  // An upright gauge filling from the bottom.
  list->AddQuad({kDemoGauge, {0.25f, 0.25f, 0.3f, 1.0f}, "", 1.0f, 6.0f});
  // Origin 0 is the bottom here: 0.4 of the 114 pixels colours the lowest 45.6.
  list->AddQuad({kDemoGauge, {0.95f, 0.35f, 0.25f, 1.0f}, "", kDemoGaugeFill, 6.0f, Fill::Vertical, 0});

  auto composed = std::make_shared<UiDrawList>();
  // The pointer stays good while the callable or a copy of it lives, but each call rewrites the
  // list behind it, and copies share that list. Use the result before calling again.
  return [list, composed]() -> const UiDrawList* {
    // The scene's canvases (the label card over the box) under the fixed panel.
    *composed = engine::UiSystem::Current().DrawList();
    // The assignment before this has dropped the previous call's items, so the panel does not pile
    // up, and the UI system's own list is left untouched.
    composed->items.insert(composed->items.end(), list->items.begin(), list->items.end());
    return composed.get();
  };
}

}  // namespace app
