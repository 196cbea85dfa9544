/*
 * Adds two side attractions to the city, a kung-fu stick to pick up and a squid fight on a marked
 * crossing, with a signpost leading to both. Build first equips every robot with a kick-boxing
 * handler, then sets up the places in the world, and last the buttons and the offer popup, which
 * are shared by all the handlers. A click goes to the handler that is current at that moment, not
 * to one fixed when the button was made. The squid fighters are created here but switched off, and
 * a SquidFightHandler holds them together with the spawn points and machines.
 */
#include "content/CityArenas.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/KungfuRobot.h"
#include "content/MenuPopups.h"
#include "content/UiBuilder.h"
#include "content/models/ModelKit.h"
#include "content/templates/Squids.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/arenas/KickBoxingHandler.h"
#include "game/arenas/SquidFightHandler.h"
#include "game/combat/CreateAI.h"
#include "game/combat/RobotEnemyAICustom.h"
#include "game/missions/TriggerEnabler.h"
#include "game/pickups/SessionVideoOffers.h"
#include "game/session/MainManager.h"
#include "kits/minimap/MinimapMarker.h"
#include "kits/third_person/AiHitController.h"
#include "kits/ui_animation/UiPanelAnimation.h"

namespace content {

using B = UiBuilder;
using K = ModelKit;
using engine::PrimitiveMesh;
using engine::SceneObject;
using engine::Vector3;
using engine::Vector4;

namespace {

// The crossing at the south end of the main avenue, which runs on out to the quay.
const Vector3 kSquidArea(0.0f, 0.0f, -120.0f);
constexpr float kSquidAreaSize = 16.0f;  ///< the crossing and a little of each street, clear of the houses
// On the avenue's west pavement, a block short of the crossing.
const Vector3 kStickSpot(-7.5f, 0.15f, -95.0f);
// By the avenue's kerb on the way down, pointing on to both.
const Vector3 kSignpost(-4.5f, 0.0f, -60.0f);

// Each attraction keeps one colour for its lights, its minimap marker and its part of the
// signpost, so a change here shows in all three.
const Vector4 kStickColour(1.0f, 0.6f, 0.15f, 1.0f);
const Vector4 kSquidBorder(0.95f, 0.3f, 0.85f, 1.0f);
const Vector4 kMachinePlate(0.25f, 0.27f, 0.33f, 1.0f);

// The position is local to the parent, so children of an object placed at the squid area are given
// relative to the middle of the crossing.
SceneObject& Place(SceneObject& parent, const std::string& name, const Vector3& at) {
  SceneObject& o = parent.GetScene().CreateObject(name, &parent.GetTransform());
  o.GetTransform().SetLocalPosition(at);
  return o;
}

// A post by the avenue on the way down to the arenas, its arrow pointing the way on.
void Signpost(SceneObject& parent) {
  SceneObject& sign = Place(parent, "ArenasSignpost", kSignpost);
  K::Part(sign, "SignPole", PrimitiveMesh::Cylinder, {0.0f, 1.5f, 0.0f}, {0.14f, 3.0f, 0.14f}, Vector4(0.3f, 0.3f, 0.32f, 1.0f));
  K::Part(sign, "SignBoard", PrimitiveMesh::Box, {0.9f, 2.6f, 0.0f}, {1.8f, 0.55f, 0.08f}, Vector4(0.12f, 0.1f, 0.14f, 1.0f));
  K::Light(sign, "SignArrow", PrimitiveMesh::Wedge, {1.95f, 2.6f, 0.0f}, {0.5f, 0.55f, 0.1f}, kSquidBorder,
           {0.0f, 0.0f, -90.0f});
  // The sign is laid out along its local +X, which this quarter turn swings to -Z. Its local +Z
  // then points to +X, toward the middle of the avenue.
  sign.GetTransform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});  // the board across the pavement, the arrow south
  // The board's face is at 0.04 and the stripe reaches from 0.04 to 0.06, so it stands out from
  // the board instead of lying inside it.
  K::Light(sign, "SignStripe", PrimitiveMesh::Box, {0.9f, 2.6f, 0.05f}, {1.5f, 0.12f, 0.02f}, kStickColour);
}

// A pad with the stick standing upright in a ring of light; stepping onto it is the offer.
SceneObject& StickSpot(SceneObject& parent) {
  SceneObject& spot = Place(parent, "KungfuStickSpot", kStickSpot);
  spot.SetTag("KungfuStickTrigger");
  spot.SetLayer(engine::LayerMasks::kIgnoreRaycastLayer);  // shots and sight lines pass through
  K::Part(spot, "Pad", PrimitiveMesh::Cylinder, {0.0f, 0.05f, 0.0f}, {2.8f, 0.06f, 2.8f}, Vector4(0.15f, 0.12f, 0.1f, 1.0f));
  K::Light(spot, "Ring", PrimitiveMesh::Cylinder, {0.0f, 0.07f, 0.0f}, {2.3f, 0.04f, 2.3f}, kStickColour);
  K::Part(spot, "StandFoot", PrimitiveMesh::Cylinder, {0.0f, 0.2f, 0.0f}, {0.5f, 0.3f, 0.5f}, Vector4(0.3f, 0.3f, 0.32f, 1.0f));
  K::Part(spot, "StandingStick", PrimitiveMesh::Cylinder, {0.0f, 1.4f, 0.0f}, {0.09f, 2.4f, 0.09f},
          Vector4(0.55f, 0.32f, 0.14f, 1.0f));
  K::Light(spot, "StandingStickTip", PrimitiveMesh::Cylinder, {0.0f, 2.65f, 0.0f}, {0.11f, 0.14f, 0.11f}, kStickColour);
  auto& trigger = spot.AddComponent<engine::BoxCollider>();
  trigger.SetTrigger(true);
  // As wide as the pad and 3 high. The centre at half that height puts its lower face on the
  // ground.
  trigger.SetSize({2.8f, 3.0f, 2.8f});
  trigger.SetCenter({0.0f, 1.5f, 0.0f});
  spot.AddComponent<game::TriggerEnabler>()._boxCollider = &trigger;
  spot.AddComponent<kits::MinimapMarker>().colour = kStickColour;
  return spot;
}

// A pod that breeds squids: its piston pumps and its ring turns while the fight is on (its
// animator runs only then).
SceneObject& SpawningMachine(SceneObject& parent, const std::string& name, const Vector3& at) {
  SceneObject& pod = Place(parent, name, at);
  K::Part(pod, "Base", PrimitiveMesh::Cylinder, {0.0f, 0.4f, 0.0f}, {2.6f, 0.8f, 2.6f}, kMachinePlate);
  K::Light(pod, "Tank", PrimitiveMesh::Cylinder, {0.0f, 1.9f, 0.0f}, {1.6f, 2.2f, 1.6f}, Vector4(0.55f, 0.2f, 0.6f, 1.0f));
  K::Part(pod, "Cap", PrimitiveMesh::Cylinder, {0.0f, 3.15f, 0.0f}, {2.0f, 0.3f, 2.0f}, kMachinePlate);
  // The piston and the ring are joints with their visible parts as children, so moving the joint
  // carries the part along. The clip below finds them by these names, and renaming one here means
  // renaming its curve.
  SceneObject& piston = K::Joint(pod, "Piston", {0.0f, 3.3f, 0.0f});
  K::Part(piston, "Rod", PrimitiveMesh::Cylinder, {0.0f, 0.5f, 0.0f}, {0.3f, 1.0f, 0.3f}, Vector4(0.7f, 0.7f, 0.72f, 1.0f));
  SceneObject& ring = K::Joint(pod, "Ring", {0.0f, 1.9f, 0.0f});
  K::Light(ring, "RingBand", PrimitiveMesh::Box, {0.0f, 0.0f, 0.0f}, {2.2f, 0.12f, 0.25f}, kSquidBorder);
  auto& solid = pod.AddComponent<engine::BoxCollider>();
  solid.SetSize({2.6f, 3.3f, 2.6f});
  // The box reaches from the ground to 3.3, the top of the cap (3.15 plus half of 0.3). The piston
  // rises above it and is not solid.
  solid.SetCenter({0.0f, 1.65f, 0.0f});

  using Curve = engine::TransformCurve;
  auto pump = engine::AnimationClip::Make("Pump", 1.2f, true);
  // The first and last keys hold the same pose, so the 1.2 second loop has no jump. The piston
  // starts at its joint's height of 3.3, is 0.6 higher halfway, and comes back down.
  pump->curves.push_back({"Piston", Curve::Property::LocalPosition,
                          {{0.0f, {0.0f, 3.3f, 0.0f}}, {0.6f, {0.0f, 3.9f, 0.0f}}, {1.2f, {0.0f, 3.3f, 0.0f}}}});
  // The ring makes one full turn per loop; 360 degrees looks the same as 0, where the next loop
  // begins.
  pump->curves.push_back({"Ring", Curve::Property::LocalEulerAngles,
                          {{0.0f, {0.0f, 0.0f, 0.0f}}, {0.6f, {0.0f, 180.0f, 0.0f}}, {1.2f, {0.0f, 360.0f, 0.0f}}}});
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->states = {{"Pump", pump, 1.0f}};
  auto& animator = pod.AddComponent<engine::Animator>(std::shared_ptr<const engine::AnimatorController>(controller));
  animator.SetEnabled(false);
  return pod;
}

// Glowing lines round the area on the ground and posts at its corners and edges.
void Border(SceneObject& area) {
  const float h = kSquidAreaSize * 0.5f;
  // Even sides run along X and odd ones along Z; the first two lie on the positive edge. With h =
  // 8, side 0 is at z = 8, side 1 at x = 8, side 2 at z = -8 and side 3 at x = -8.
  for (int side = 0; side < 4; ++side) {
    const bool alongX = side % 2 == 0;
    const float offset = side < 2 ? h : -h;
    const Vector3 at = alongX ? Vector3(0.0f, 0.05f, offset) : Vector3(offset, 0.05f, 0.0f);
    const Vector3 size = alongX ? Vector3(kSquidAreaSize, 0.04f, 0.35f) : Vector3(0.35f, 0.04f, kSquidAreaSize);
    K::Light(area, "BorderLine" + std::to_string(side), PrimitiveMesh::Box, at, size, kSquidBorder);
  }
  int n = 0;
  for (int i = -2; i <= 2; ++i) {
    for (int j = -2; j <= 2; ++j) {
      // Walks a 5 by 5 grid with 4 m steps from -8 to 8 and skips the inner 3 by 3 points, which
      // leaves 16 posts on the edge.
      if (std::abs(i) != 2 && std::abs(j) != 2) continue;
      // Knee high: the robot's camera looks over them into the fight.
      const Vector3 at(static_cast<float>(i) * h * 0.5f, 0.4f, static_cast<float>(j) * h * 0.5f);
      K::Light(area, "BorderPost" + std::to_string(n++), PrimitiveMesh::Cylinder, at, {0.16f, 0.8f, 0.16f}, kSquidBorder);
    }
  }
}

// The spot is given at ground level and the actor's origin is set 0.9 above it. The flag chooses
// the squid robot over the plain squid.
SceneObject& Fighter(SceneObject& parent, const std::string& name, const Vector3& at, bool robot) {
  SceneObject& actor = Place(parent, name, at + Vector3(0.0f, 0.9f, 0.0f));
  Squids::Build(actor, robot);
  return actor;
}

game::SquidFightHandler& SquidArea(SceneObject& parent, game::MainManager& main) {
  SceneObject& area = Place(parent, "SquidArea", kSquidArea);
  area.SetLayer(engine::LayerMasks::kIgnoreRaycastLayer);
  auto& trigger = area.AddComponent<engine::BoxCollider>();
  trigger.SetTrigger(true);
  trigger.SetSize({kSquidAreaSize, 8.0f, kSquidAreaSize});
  trigger.SetCenter({0.0f, 4.0f, 0.0f});
  area.AddComponent<kits::MinimapMarker>().colour = kSquidBorder;
  // What stands in the area is kept apart from its trigger.
  SceneObject& ground = Place(parent, "SquidFightGround", kSquidArea);
  Border(ground);
  auto& fight = area.AddComponent<game::SquidFightHandler>();
  fight._createAIRobot = main.AiCreateScript;
  fight.squidTemplate = {Squids::kSquid};
  fight.squidRobotTemplate = {Squids::kSquidRobot};
  const Vector3 points[] = {{-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}, {0.0f, 0.0f, -7.0f}};
  int n = 0;
  for (const Vector3& p : points) fight.squidSpawnPoints.push_back(&Place(ground, "SquidSpawnPoint" + std::to_string(n++), p));
  // The machines stand outside the border: with a centre at 9.5 and half a width of 1.3, the near
  // side is at 8.2, while the area ends at 8.
  fight.squidSpawningMachines = {&SpawningMachine(ground, "SquidSpawningMachine0", {9.5f, 0.0f, -9.5f}),
                                 &SpawningMachine(ground, "SquidSpawningMachine1", {-9.5f, 0.0f, -9.5f})};
  // The fighters waiting for the robot, asleep until it comes in.
  const Vector3 squids[] = {{-4.0f, 0.0f, -4.0f}, {4.0f, 0.0f, -4.0f}, {4.0f, 0.0f, 4.0f}};
  n = 0;
  for (const Vector3& at : squids) {
    SceneObject& squid = Fighter(ground, "Squid" + std::to_string(n++), at, false);
    // Relies on Squids::Build having given the squid this component. It is switched off before the
    // handler gets it, so the squid does not act on its own beforehand.
    auto* ai = squid.GetComponent<game::RobotEnemyAICustom>();
    ai->SetEnabled(false);
    fight.AddSquidToList(ai);
  }
  SceneObject& robot = Fighter(ground, "SquidRobot0", {0.0f, 0.0f, -6.5f}, true);
  robot.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
  // The squid robot is listed by its hit controller, not by its AI as the squids are. Both are
  // switched off; the AI may be absent, the controller may not.
  auto* controller = robot.GetComponent<kits::AiHitController>();
  controller->SetEnabled(false);
  if (auto* ai = robot.GetComponent<game::RobotEnemyAICustom>()) ai->SetEnabled(false);
  fight.AddSquidRobotToList(controller);
  return fight;
}

// The kung-fu buttons beside the robot's power buttons, which they replace while the mode is on.
void FightingButtons(SceneObject& robotControls, SceneObject& tpsControls, game::KickBoxingHandler& first,
                     std::vector<game::KickBoxingHandler*>& handlers) {
  SceneObject& group = B::Group(robotControls, "KungfuControls", {-430, -255, 400, 200});
  using Move = void (game::KickBoxingHandler::*)();
  struct Entry {
    const char* name;
    const char* label;
    B::Box box;
    Move move;
    bool fighting;  ///< rests after each move
  };
  // Columns are 130 apart with buttons 124 wide, which leaves gaps of 6; the two rows are 70 apart
  // with a height of 60, which leaves 10.
  const Entry entries[] = {
      {"KungfuStickButton", "Stick", {-130, 35, 124, 60}, &game::KickBoxingHandler::StickShot, true},
      {"KungfuRollStickButton", "Roll stick", {0, 35, 124, 60}, &game::KickBoxingHandler::RollStickShot, true},
      {"KungfuPunchButton", "Punch", {130, 35, 124, 60}, &game::KickBoxingHandler::Punch, true},
      {"KungfuKickButton", "Kick", {-130, -35, 124, 60}, &game::KickBoxingHandler::Kick, true},
      {"KungfuSlideButton", "Slide", {0, -35, 124, 60}, &game::KickBoxingHandler::Slide, true},
      {"KungfuExitButton", "Exit kung-fu", {130, -35, 124, 60}, &game::KickBoxingHandler::ExitKungfuMode, false},
  };
  for (const Entry& e : entries) {
    engine::Button& button = B::MakeButton(group, e.name, e.label, e.box, B::kButton, 20.0f);
    // The robot in play is the one that moves: each skin's robot carries its own handler.
    button.AddListener([move = e.move] {
      if (game::KickBoxingHandler* h = game::KickBoxingHandler::Instance()) (h->*move)();
    }, &first);
    for (game::KickBoxingHandler* h : handlers) {
      // Each handler lists the five moves, since any of them may become the current one. Exit is
      // left out so that it does not rest with the others and the mode can still be left.
      if (e.fighting) h->fightingControls.emplace_back(&button);
    }
  }
  group.SetActive(false);
  for (game::KickBoxingHandler* h : handlers) {
    // Each handler gets both groups, the kung-fu one hidden for now, so that it can swap one for
    // the other.
    h->kungfuControls = &group;
    h->tpsControls = &tpsControls;
  }
}

// Builds one popup for all the robots. The handler list must not be empty, because its first entry
// is passed along with both listeners; Build returns before this call if it is.
void StickOffer(SceneObject& hud, game::MainManager& main, std::vector<game::KickBoxingHandler*>& handlers) {
  const B::Modal offer = B::HiddenModal(B::CanvasOf(hud), "KungfuStickPanel", "Take the kung-fu stick?",
                                        "Watch a video: a spring jump, and you fight with stick, punch, kick and slide.");
  SceneObject& root = offer.root;
  SceneObject& box = offer.box;
  // Makes a click listener for either answer. The handler is looked up at the click, so the answer
  // goes to the robot in play.
  auto answer = [](void (game::KickBoxingHandler::*op)()) {
    return [op] {
      if (game::KickBoxingHandler* h = game::KickBoxingHandler::Instance()) (h->*op)();
    };
  };
  B::MakeButton(box, "KungfuStickYesButton", "Watch video", {-150, -110, 260, 64})
      .AddListener(answer(&game::KickBoxingHandler::OnKungfuStickYesClick), handlers.front());
  B::MakeButton(box, "KungfuStickNoButton", "Not now", {150, -110, 260, 64})
      .AddListener(answer(&game::KickBoxingHandler::OnKungfuStickNoClick), handlers.front());
  auto& animation = root.AddComponent<kits::UiPanelAnimation>();
  game::SessionVideoOffers* offers = main.Owner().GetComponent<game::SessionVideoOffers>();
  for (game::KickBoxingHandler* h : handlers) {
    h->rewardedPanelForKungfuStick = &root;
    h->rewardedPanelForKungfuStickGA = &animation;
    // The no-video popup is borrowed from the session's offers, so that component must have its
    // panel before this runs. Without the component the handler's field is left as it was.
    if (offers != nullptr) h->videoNotAvailablePanel = offers->videoNotAvailablePanel;
  }
}

}  // namespace

void CityArenas::Build(SceneObject& world, game::MainManager& main) {
  Squids::RegisterTemplates(engine::Runtime::Current().Templates());
  std::vector<game::KickBoxingHandler*> handlers;
  // Empty robot slots are skipped, so the handler list can be shorter than the robot list.
  for (const auto& robot : main.Robot) {
    if (SceneObject* r = robot.Get()) handlers.push_back(&KungfuRobot::Equip(*r));
  }
  SceneObject& root = Place(world, "Arenas", Vector3(0.0f));
  Signpost(root);
  StickSpot(root);
  SquidArea(root, main);
  SceneObject* controls = main.robotControls.Get();
  engine::Transform* tps = controls != nullptr ? controls->GetTransform().Find("FightButtons") : nullptr;
  // Without a robot, the controls or their FightButtons group, the places in the world still
  // stand, but there are no kung-fu buttons and no offer popup. A missing HUD leaves out just the
  // popup.
  if (handlers.empty() || controls == nullptr || tps == nullptr) return;
  FightingButtons(*controls, tps->Owner(), *handlers.front(), handlers);
  if (SceneObject* hud = main.hud.Get()) StickOffer(*hud, main, handlers);
}

}  // namespace content
