// The player's forms, one definition each: which objects, cameras, canvases, transitions and
// music make the form, and what differs on the way in from the robot and back out.
#include "engine/core/CheckFailure.h"
#include "game/session/FormDefinition.h"

namespace game {

namespace {

using D = FormDefinition;
using P = FormPart;
using M = MainManager;

D Truck() {
  D d;
  d.state = playerstate::monsterTruck;
  // Picked by skin index, so skin 2 plays Car[2]. The two transitions are single objects, shared
  // by all skins.
  d.form = P::BySkin(&M::Car);
  d.toTransition = P::One(&M::robotToMonsterTruck);
  d.backTransition = P::One(&M::monsterTruckToRobot);
  d.leaves = D::Leaves::robotCanvas;
  d.raise = engine::Vector3(0.0f, 2.0f, 0.0f);
  d.turnWithRobot = true;
  d.analyticsEvent = "Transform_ToTruck";
  d.camera = D::Camera::vehicle;
  d.canvas = D::Canvas::car;
  d.music = &M::carClip;
  d.formCanvas = &M::carCanvas;
  d.startName = "MainManager TransformToCar";
  d.arriveName = "MainManager ShowCarFromRobot";
  d.backArriveName = "MainManager showRobotFromCar";
  return d;
}

D Dragon() {
  D d;
  d.state = playerstate::dragon;
  d.form = P::One(&M::dragon);
  // The dragon goes in and out through the jet's transition objects and also reports
  // Transform_ToJet, so a change to robotToJet or jetToRobot shows on the dragon.
  d.toTransition = P::One(&M::robotToJet);
  d.backTransition = P::One(&M::jetToRobot);
  d.leaves = D::Leaves::allCanvases;
  d.transitionHeading = true;
  d.clearsTraffic = true;  // the flight starts over an empty city
  d.analyticsEvent = "Transform_ToJet";
  d.camera = D::Camera::dragonView;
  d.canvas = D::Canvas::dragon;
  d.arrivalLift = 4.0f;  // it takes off
  d.music = &M::busClip;
  d.formCanvas = &M::dragonCanvas;
  d.formView = &M::dragonCamera;
  d.leaveLog = "Dragon to robot clicked";
  d.startName = "MainManager TransformToDragon";
  d.arriveName = "MainManager ShowDragonFromRobot";
  d.backArriveName = "MainManager showRobotFromDragon";
  return d;
}

D Car() {
  D d;
  d.state = playerstate::car;
  // The car and both of its transitions are picked by robot model, so CarTwo, robotToCar and
  // carToRobot have to keep the order of MainManager::Robot.
  d.form = P::ByModel(&M::CarTwo);
  d.toTransition = P::ByModel(&M::robotToCar);
  d.backTransition = P::ByModel(&M::carToRobot);
  d.instantForModel = 1;  // the second robot folds straight into its car
  d.leaves = D::Leaves::robotCanvas;
  d.raise = engine::Vector3(0.0f, 1.0f, 0.0f);
  d.analyticsEvent = "Transform_ToCar";
  d.camera = D::Camera::vehicle;
  d.canvas = D::Canvas::car;
  d.music = &M::carClip;
  d.formCanvas = &M::carCanvas;
  d.startName = "MainManager TransformToCarTwo";
  d.arriveName = "MainManager ShowCarTwoFromRobot";
  d.backArriveName = "MainManager showRobotFromCarTwo";
  return d;
}

D Octopus() {
  D d;
  d.state = playerstate::octopus;
  d.form = P::One(&M::octopus);
  d.toTransition = P::One(&M::robotToOctopus);
  d.backTransition = P::One(&M::octopusToRobot);
  d.leaves = D::Leaves::robotControls;  // the robot canvas stays as it was
  d.turnWithRobot = true;
  d.analyticsEvent = "Transform_ToOctopus";
  d.camera = D::Camera::robotCamera;
  d.canvas = D::Canvas::octopusControls;
  // No music or formView is set for this form, so both keep the defaults of FormDefinition.
  d.formCanvas = &M::octopusControls;
  d.robotReturn = D::RobotReturn::controlsOnly;
  d.startName = "MainManager TransformToOctopus";
  d.arriveName = "MainManager ShowOctopusFromRobot";
  d.backArriveName = "MainManager ShowRobotFromOctopus";
  return d;
}

D Dino() {
  D d;
  d.state = playerstate::Dino;
  d.form = P::One(&M::Dino);
  d.toTransition = P::ByModel(&M::robotToDino);
  d.backTransition = P::ByModel(&M::DinoToRobot);
  d.instant = true;
  d.leaves = D::Leaves::allCanvases;
  d.flash = false;
  d.raise = engine::Vector3(0.0f, 1.0f, 0.0f);
  // Both are transition objects of other forms: jetToRobot is the dragon's way back,
  // robotToMonsterTruck the truck's way in.
  d.clears = {&M::jetToRobot, &M::robotToMonsterTruck};
  d.analyticsEvent = "Transform_ToDino";
  d.camera = D::Camera::ownCamera;
  d.canvas = D::Canvas::dino;
  d.music = &M::carClip;
  d.formCanvas = &M::DinoCanvas;
  d.formView = &M::DinoCam;
  d.robotReturn = D::RobotReturn::canvasAndControls;
  d.startName = "MainManager TransformToDino";
  d.arriveName = "MainManager ShowDinoFromRobot";
  d.backArriveName = "MainManager ShowRobotFromDino";
  return d;
}

// The rows hold pointers to members, not scene objects, so one table serves whichever MainManager
// is passed in. The order does not matter, but each state may have one row, since FindForm stops
// at the first match.
const D kForms[] = {Truck(), Dragon(), Car(), Octopus(), Dino()};

}  // namespace

// A single object takes precedence over a list. An empty part, or an index outside the list such
// as skin 4 in a list of four, gives nullptr, so callers can use this where the object is
// optional.
engine::SceneObject* FormPart::Find(const MainManager& main) const {
  if (single != nullptr) return (main.*single).Get();
  if (list == nullptr) return nullptr;
  const int index = by == By::skin ? MainManager::Skin() : MainManager::RobotModel();
  const MainManager::Objects& entries = main.*list;
  if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) return nullptr;
  return entries[static_cast<std::size_t>(index)].Get();
}

// For callers that can't go on without the object. The part must name a single object or a list,
// because the list is dereferenced untested; use Find for a part that may be empty.
engine::SceneObject& FormPart::Need(const MainManager& main) const {
  if (single != nullptr) return *(main.*single);
  const int index = by == By::skin ? MainManager::Skin() : MainManager::RobotModel();
  return *engine::At(main.*list, index);
}

// nullptr means that this robot model changes without a transition, not that an object is missing.
// Need runs only for the other models, so an instant form may leave its transition lists short.
engine::SceneObject* FormDefinition::ToTransition(const MainManager& main) const {
  return InstantFor(MainManager::RobotModel()) ? nullptr : &toTransition.Need(main);
}

engine::SceneObject* FormDefinition::BackTransition(const MainManager& main) const {
  return InstantFor(MainManager::RobotModel()) ? nullptr : &backTransition.Need(main);
}

// The robot has no row, so playerstate::robot gives nullptr, as does any other state outside the
// table. Callers have to test for it.
const FormDefinition* FindForm(playerstate state) {
  for (const FormDefinition& d : kForms) {
    if (d.state == state) return &d;
  }
  return nullptr;
}

// The state must have a row: the result of FindForm is dereferenced untested, so
// playerstate::robot must not be passed.
const FormDefinition& Form(playerstate state) { return *FindForm(state); }

}  // namespace game
