/*
 * Assembles the playable forms and the short transitions between them. Each form builder creates
 * an object under the parent, tags it "Player", builds its model from a palette, adds the
 * components that move it, and ends with PlayerHealth::Equip, which gives it health. The model
 * comes first because later steps look its parts up by name, as the robot's guns are. Walking and
 * flying forms move on a CharacterMover capsule, while the car and truck are rigid bodies on
 * sprung wheels. A transition is hidden when built, and its clip ends with an event that names the
 * completion to call.
 */
#include "content/templates/PlayerForms.h"

#include <cctype>
#include <cmath>
#include <vector>

#include "content/models/DinoModel.h"
#include "content/models/DragonModel.h"
#include "content/models/ModelKit.h"
#include "content/models/OctopusModel.h"
#include "content/models/RobotModel.h"
#include "content/models/TransformShow.h"
#include "content/models/VehicleModel.h"
#include "content/templates/PlayerHealth.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/combat/EquipWeapon.h"
#include "game/combat/PowersHandler.h"
#include "game/session/FlyingCarAnimationEvents.h"
#include "kits/flight/FlightController.h"
#include "game/session/PlayerSkinHandler.h"
#include "game/session/TransformAnimationHandler.h"
#include "kits/car_physics/CarController.h"
#include "kits/third_person/ItemManager.h"
#include "kits/third_person/ThirdPersonController.h"

namespace content {

using engine::PrimitiveMesh;
using engine::SceneObject;
using engine::Vector3;
using engine::Vector4;

namespace {

// Used for the show, the clip's length and the time of its closing event, so the three always end
// together.
constexpr float kTransitionSeconds = 0.8f;
// Travel of a wheel's spring. Both the axle height and the spring rate are worked out from it, so
// changing it here keeps the vehicle's resting height.
constexpr float kSuspension = 0.3f;

// The capsule a walking form moves with, its feet at the object's origin.
void AddMover(SceneObject& o, float radius, float height) {
  auto& mover = o.AddComponent<engine::CharacterMover>();
  mover.SetRadius(radius);
  mover.SetHeight(height);
  // Half the height up puts the capsule's bottom at the origin: the robot's 2.4 gives a centre at
  // 1.2. A centre left at zero would sink the form halfway into the ground.
  mover.SetCenter({0.0f, height * 0.5f, 0.0f});
  mover.SetStepOffset(0.4f);
}

// Built on the first call and then shared by every robot, which is why it is handed out as const:
// a change would reach them all.
std::shared_ptr<const engine::AnimatorController> RobotController() {
  static const auto controller = [] {
    auto c = std::make_shared<engine::AnimatorController>();
    using Type = engine::AnimatorController::ParameterType;
    using Mode = engine::AnimatorController::Condition::Mode;
    c->parameters = {{"Speed", Type::Float, 0.0f}, {"Grounded", Type::Bool, 1.0f}, {"SuperPower", Type::Trigger, 0.0f}};
    c->states = {{"Idle", engine::AnimationClip::Make("Idle", 1.0f, true), 1.0f},
                 {"SuperJump", engine::AnimationClip::Make("SuperJump", 1.2f, false), 1.0f},
                 {"Attack7", engine::AnimationClip::Make("Attack7", 1.0f, false), 1.0f}};
    c->transitions = {{"", "SuperJump", {{"SuperPower", Mode::If, 0.0f}}, false, 1.0f},
                      {"SuperJump", "Idle", {}, true, 1.0f},
                      {"Attack7", "Idle", {}, true, 1.0f}};
    // Each power's trigger plays its own state for the power's length (the joints' poses show
    // the motion), then the robot is back to idle.
    const std::pair<const char*, float> powers[] = {{"JumpAttack", 1.2f}, {"SuperKneeHit", 1.2f}, {"SpinAttack", 1.1f},
                                                    {"SuperFlyHit", 2.5f}, {"PickUp", 2.5f},       {"Hammer", 1.6f}};
    // One name serves as trigger, state and clip, so a new power needs only a row in the table.
    // The return to Idle carries no condition; without it the robot would stay in the power's
    // state.
    for (const auto& [name, seconds] : powers) {
      c->parameters.push_back({name, Type::Trigger, 0.0f});
      c->states.push_back({name, engine::AnimationClip::Make(name, seconds, false), 1.0f});
      c->transitions.push_back({"", name, {{name, Mode::If, 0.0f}}, false, 1.0f});
      c->transitions.push_back({name, "Idle", {}, true, 1.0f});
    }
    c->defaultState = "Idle";
    return std::shared_ptr<const engine::AnimatorController>(c);
  }();
  return controller;
}

// The flying car's unfold: the wheels turn flat under the body, the rotor rises out of the roof
// and opens. `reverse` folds it back.
std::vector<engine::TransformCurve> FlyingCarUnfold(bool reverse) {
  using Curve = engine::TransformCurve;
  std::vector<Curve> curves;
  // Gives the two keys of a move in rising time order. Reversing mirrors the times about 1.0 and
  // swaps the values: a move over 0.2 to 1.0 plays back over 0.0 to 0.8, starting from its end
  // value. The mirroring relies on both clips being exactly one second long.
  auto keys = [reverse](Vector3 from, Vector3 to, float start, float end) {
    if (reverse) return std::vector<Curve::Key>{{1.0f - end, to}, {1.0f - start, from}};
    return std::vector<Curve::Key>{{start, from}, {end, to}};
  };
  const VehicleModel::Layout l = VehicleModel::LayoutOf(VehicleModel::Kind::FlyingCar);
  // Taken from the model's layout, so the mast follows when the body's floor or lift changes.
  const float base = l.floor + 0.5f + l.lift;
  curves.push_back({"RotorMast", Curve::Property::LocalPosition,
                    keys({0.0f, base + 0.75f, -0.2f}, {0.0f, base + 1.1f, -0.2f}, 0.0f, 0.6f)});
  // The mast starts to grow at 0.2, while it is still rising until 0.6, and reaches full size only
  // at the end of the clip.
  curves.push_back({"RotorMast", Curve::Property::LocalScale, keys(Vector3(0.05f), Vector3(1.0f), 0.2f, 1.0f)});
  for (int i = 0; i < 4; ++i) {
    // Even wheels are on the left and turn to -80 degrees, odd ones to +80, so the two sides fold
    // as mirror images. The names must match the model's wheel parts, Wheel0 to Wheel3.
    const float side = i % 2 == 0 ? -1.0f : 1.0f;
    curves.push_back({"Wheel" + std::to_string(i), Curve::Property::LocalEulerAngles,
                      keys(Vector3(0.0f), {0.0f, 0.0f, side * 80.0f}, 0.0f, 0.5f)});
  }
  return curves;
}

}  // namespace

// Makes a new material on each call, so recolouring one part leaves the others as they are.
std::shared_ptr<engine::Material> PlayerForms::Colour(const std::string& name, const Vector4& colour) {
  return std::make_shared<engine::Material>(name, colour);
}

// Position and scale are local to the parent, so a scaled parent stretches the part as well. The
// material takes the part's name.
SceneObject& PlayerForms::Part(SceneObject& parent, const std::string& name, PrimitiveMesh mesh, Vector3 at,
                               Vector3 scale, const Vector4& colour) {
  SceneObject& o = parent.GetScene().CreateObject(name, &parent.GetTransform());
  o.GetTransform().SetLocalPosition(at);
  o.GetTransform().SetLocalScale(scale);
  o.AddComponent<engine::MeshRenderer>(mesh).SetMaterial(Colour(name, colour));
  return o;
}

// The object must have a MeshRenderer, as those made by Part do; the result is dereferenced
// without a check.
engine::Renderer& PlayerForms::RendererOf(SceneObject& o) { return *o.GetComponent<engine::MeshRenderer>(); }

// Adds no tag, mover or health, so the model can be shown without being playable.
SceneObject& PlayerForms::RobotModel(SceneObject& parent, const std::string& name, int build, const Vector4& colour) {
  return content::RobotModel::Build(parent, name, RobotBuild::ForModel(build), ModelPalette::Of(colour));
}

int PlayerForms::BuildOf(const std::string& name) {
  // Walks back from the end over the trailing digits. "Robot12" stops after the "t" and gives 12;
  // "Robot" has no digits and gives 0. The number must fit an int, or std::stoi throws.
  std::size_t digits = name.size();
  while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1])) != 0) --digits;
  return digits < name.size() ? std::stoi(name.substr(digits)) : 0;
}

// Takes the build from the name, so "Robot1" gets build 1 and a name without a number gets build
// 0.
SceneObject& PlayerForms::Robot(SceneObject& parent, const std::string& name, const Vector4& colour) {
  return Robot(parent, name, BuildOf(name), colour);
}

SceneObject& PlayerForms::Robot(SceneObject& parent, const std::string& name, int build, const Vector4& colour) {
  SceneObject& robot = RobotModel(parent, name, build, colour);
  robot.SetTag("Player");
  // Every build's model must contain parts with these two names, since both lookups are
  // dereferenced at once.
  SceneObject& gunL = *ModelKit::FindPart(robot, "MiniGunLeft");
  SceneObject& gunR = *ModelKit::FindPart(robot, "MiniGunRight");
  AddMover(robot, 0.5f, 2.4f);
  auto& animator = robot.AddComponent<engine::Animator>(RobotController());
  auto& controller = robot.AddComponent<kits::ThirdPersonController>();
  // The controller drives the animator through this pointer, so the animator has to be added
  // before it can be linked. The item manager and EquipWeapon below follow the same order.
  controller.animator = &animator;
  auto& powers = robot.AddComponent<game::PowersHandler>();
  powers.playerMiniGunLeft = &gunL;
  powers.playerMiniGunRight = &gunR;
  auto& items = robot.AddComponent<kits::ItemManager>();
  items.AddItem({"Pistol", 1, true});
  robot.AddComponent<game::EquipWeapon>().itemManager = &items;
  PlayerHealth::Equip(robot, PlayerHealth::Form::robot);
  return robot;
}

SceneObject& PlayerForms::Vehicle(SceneObject& parent, const std::string& name, bool truck, const Vector4& colour) {
  SceneObject& car = parent.GetScene().CreateObject(name, &parent.GetTransform());
  car.SetTag("Player");
  const float wheelSize = truck ? 1.2f : 0.7f;
  const float lift = truck ? 0.9f : 0.2f;
  VehicleModel::Build(car, truck ? VehicleModel::Kind::Truck : VehicleModel::Kind::Car, ModelPalette::Of(colour));
  // The body rests on four sprung wheels, its origin half a metre above the ground, the
  // springs half way in.
  const float mass = truck ? 1500.0f : 1200.0f;
  // The box spans 0.2 to 0.8 above the origin for the car and 0.75 to 1.65 for the truck. With the
  // origin half a metre up, that leaves 0.7 and 1.25 m of clearance, so the wheels carry the
  // weight and not the box.
  auto& box = car.AddComponent<engine::BoxCollider>();
  box.SetSize({1.8f, truck ? 0.9f : 0.6f, 3.8f});
  box.SetCenter({0.0f, lift + 0.3f, 0.0f});
  for (int i = 0; i < 4; ++i) {
    SceneObject& axle = car.GetScene().CreateObject("WheelCollider" + std::to_string(i), &car.GetTransform());
    // Even wheels go left and odd ones right, the first pair at +Z. The height works back from the
    // resting pose: the car's axle is at 0.35 - 0.5 + 0.15 = 0, its wheel hangs 0.15 lower on the
    // half-pressed spring, and its tyre touches 0.5 below the origin. The truck's axle comes to
    // 0.25 and its tyre to the same 0.5.
    axle.GetTransform().SetLocalPosition({(i % 2 == 0 ? -1.0f : 1.0f) * (truck ? 1.15f : 0.95f),
                                          wheelSize * 0.5f - 0.5f + kSuspension * 0.5f, (i < 2 ? 1.3f : -1.3f)});
    auto& w = axle.AddComponent<engine::WheelCollider>();
    w.radius = wheelSize * 0.5f;
    w.suspensionDistance = kSuspension;
    // Four springs pressed in by half their travel carry the weight exactly: 1200 * 9.81 / 0.6 =
    // 19620 each for the car, 24525 for the truck.
    w.spring = mass * 9.81f / (4.0f * kSuspension * 0.5f);
    // Grows with the mass as the spring does, so the car and the truck settle alike.
    w.damper = mass * 3.0f;
  }
  auto& body = car.AddComponent<engine::Rigidbody>();
  body.SetMass(mass);
  body.SetAngularDrag(1.0f);
  auto& controller = car.AddComponent<kits::CarController>();
  controller.topSpeed = truck ? 110.0f : 160.0f;
  // About 10 (truck) and 12 (car) m/s^2 from a standing start, and 14 braking.
  controller.engineTorque = mass * (truck ? 10.0f : 12.0f) * wheelSize * 0.5f;
  // Torque is mass times deceleration times wheel radius: 1200 * 14 * 0.35 = 5880 for the car and
  // 1500 * 14 * 0.6 = 12600 for the truck. A change of mass or wheel size therefore keeps the same
  // braking.
  controller.brakeTorque = mass * 14.0f * wheelSize * 0.5f;
  if (truck) car.AddComponent<game::PlayerSkinHandler>().currentPlayer = game::PlayerSkin::monsterTruck;
  PlayerHealth::Equip(car, truck ? PlayerHealth::Form::truck : PlayerHealth::Form::car);
  return car;
}

SceneObject& PlayerForms::Dragon(SceneObject& parent, const Vector4& colour) {
  SceneObject& dragon = parent.GetScene().CreateObject("Dragon", &parent.GetTransform());
  dragon.SetTag("Player");
  DragonModel::Build(dragon, ModelPalette::Of(colour));
  // Of the forms built here, only the dragon and the truck carry a skin handler, each set to its
  // own skin.
  dragon.AddComponent<game::PlayerSkinHandler>().currentPlayer = game::PlayerSkin::dragon;
  AddMover(dragon, 1.0f, 3.0f);
  dragon.AddComponent<kits::FlightController>();
  PlayerHealth::Equip(dragon, PlayerHealth::Form::dragon);
  return dragon;
}

SceneObject& PlayerForms::Octopus(SceneObject& parent, const Vector4& colour) {
  SceneObject& octopus = parent.GetScene().CreateObject("Octopus", &parent.GetTransform());
  octopus.SetTag("Player");
  OctopusModel::Build(octopus, ModelPalette::Of(colour));
  AddMover(octopus, 1.0f, 2.9f);
  // A slow walker, at 3 against the dino's 5.
  octopus.AddComponent<kits::ThirdPersonController>().walkSpeed = 3.0f;
  PlayerHealth::Equip(octopus, PlayerHealth::Form::octopus);
  return octopus;
}

SceneObject& PlayerForms::Dino(SceneObject& parent, const Vector4& colour) {
  SceneObject& dino = parent.GetScene().CreateObject("Dino", &parent.GetTransform());
  dino.SetTag("Player");
  ModelPalette palette = ModelPalette::Of(colour);
  // Darkens the trim to 60 percent of the body colour. The added 0.4 restores the alpha the
  // scaling took away, so an opaque colour stays at 0.6 + 0.4 = 1.
  palette.trim = colour * 0.6f + Vector4(0.0f, 0.0f, 0.0f, 0.4f);
  DinoModel::Build(dino, palette);
  AddMover(dino, 0.7f, 3.0f);
  dino.AddComponent<kits::ThirdPersonController>().walkSpeed = 5.0f;
  PlayerHealth::Equip(dino, PlayerHealth::Form::dino);
  return dino;
}

SceneObject& PlayerForms::FlyingCar(SceneObject& parent, const Vector4& colour) {
  SceneObject& flying = parent.GetScene().CreateObject("FlyingCar", &parent.GetTransform());
  flying.SetTag("Player");
  VehicleModel::Build(flying, VehicleModel::Kind::FlyingCar, ModelPalette::Of(colour));
  auto controller = std::make_shared<engine::AnimatorController>();
  auto unfold = engine::AnimationClip::Make("HeliCarAnim", 1.0f, false);
  unfold->curves = FlyingCarUnfold(false);
  auto fold = engine::AnimationClip::Make("HeliCarAnim_Reverse", 1.0f, false);
  fold->curves = FlyingCarUnfold(true);
  // Only the fold reports its end, at the clip's last moment. The name has to match the handler
  // that FlyingCarAnimationEvents offers.
  fold->events.push_back({1.0f, "OnTransformToNormalCarComplete", {}});
  controller->states = {{"Parked", nullptr, 1.0f},
                        {"HeliCarAnim", unfold, 1.0f},
                        {"HeliCarAnim_Reverse", fold, 1.0f}};
  // Parked has no clip, so the car rests in its model's pose. No transitions are added, so the
  // unfold and the fold have to be started from outside.
  controller->defaultState = "Parked";
  flying.AddComponent<engine::Animator>(std::shared_ptr<const engine::AnimatorController>(controller));
  flying.AddComponent<game::FlyingCarAnimationEvents>();
  AddMover(flying, 1.0f, 1.8f);
  auto& flight = flying.AddComponent<kits::FlightController>();
  // Replaces the flight kit's default speed, which the dragon keeps.
  flight.speed = 24.0f;
  PlayerHealth::Equip(flying, PlayerHealth::Form::flyingCar);
  return flying;
}

SceneObject& PlayerForms::Transition(SceneObject& parent, const std::string& name, const std::string& completion,
                                     const Vector4& colour) {
  // The show reads the forms under the parent, so they should be built before their transitions.
  SceneObject& t = parent.GetScene().CreateObject(name, &parent.GetTransform());
  // The show of the forms' own parts; a swirl stands in without the forms to read, and nothing
  // for a transition the session never plays.
  if (!TransformShow::Build(t, parent, name, kTransitionSeconds) && TransformShow::Played(name)) {
    Part(t, "Core", PrimitiveMesh::Sphere, {0.0f, 1.2f, 0.0f}, {1.6f, 1.6f, 1.6f}, colour);
    Part(t, "Ring", PrimitiveMesh::Box, {0.0f, 1.2f, 0.0f}, {3.0f, 0.15f, 3.0f}, Vector4(1.0f, 1.0f, 1.0f, 1.0f));
  }
  auto controller = std::make_shared<engine::AnimatorController>();
  auto clip = engine::AnimationClip::Make(name, kTransitionSeconds, false);
  // Fires as the clip ends, at 0.8 seconds, carrying the name the caller gave. A wrong name would
  // leave the transformation unfinished.
  clip->events.push_back({kTransitionSeconds, completion, {}});
  controller->states = {{"Transform", clip, 1.0f}};
  t.AddComponent<engine::Animator>(std::shared_ptr<const engine::AnimatorController>(controller));
  t.AddComponent<game::TransformAnimationHandler>();
  // Stays hidden until a transformation activates it.
  t.SetActive(false);
  return t;
}

}  // namespace content
