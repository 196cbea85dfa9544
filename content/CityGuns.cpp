/*
 * Arms the player's robots and cars for the city and builds the controls that fire their guns.
 * Build makes the shared rounds and flashes first, then the gun switcher, then fits the robots and
 * cars that MainManager holds, and last adds buttons and crosshair. The switcher must exist before
 * a robot is armed, because each arm adds its two guns to the switcher's lists. Rounds and beams
 * report a hit the same way, as an ApplyDamage message carrying a DamagePack. The button groups,
 * the car canvas and the HUD are read from MainManager, so the HUD has to be built before this; an
 * empty handle there just skips its controls.
 */
#include "content/CityGuns.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/UiBuilder.h"
#include "content/models/ModelKit.h"
#include "content/models/ArmGunModel.h"
#include "content/templates/PlayerForms.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Messages.h"
#include "game/camera/MyCameraShake.h"
#include "game/combat/DamagePack.h"
#include "game/combat/GunCrosshair.h"
#include "game/combat/LaserScript.h"
#include "game/combat/PlayerRobot.h"
#include "game/combat/RobotArms.h"
#include "game/combat/RobotShooting.h"
#include "game/combat/SwitchBetweenGuns.h"
#include "game/session/MainManager.h"
#include "game/session/ShowInForm.h"
#include "kits/third_person/ThirdPersonCamera.h"
#include "kits/third_person/ThirdPersonController.h"
#include "kits/touch_controls/OnScreenButton.h"
#include "kits/weapon_effects/BeamEmitter.h"
#include "kits/weapon_effects/DamageDelivery.h"
#include "kits/weapon_effects/EffectPool.h"
#include "kits/weapon_effects/Launcher.h"
#include "kits/weapon_effects/ProjectilePool.h"

namespace content {

using B = UiBuilder;
using K = ModelKit;
using engine::PrimitiveMesh;
using engine::SceneObject;
using engine::Vector3;
using engine::Vector4;

namespace {

// Also colours the barrels on the switch button, so the picture matches the rounds in flight;
// kBeamGlow ties the beam to its picture in the same way.
const Vector4 kTracer(1.0f, 0.8f, 0.3f, 1.0f);
const Vector4 kBeamGlow(0.95f, 0.35f, 1.0f, 0.9f);
const Vector4 kLaserRed(1.0f, 0.15f, 0.1f, 0.85f);

constexpr float kBlastShakeReach = 12.0f;  // metres from the camera within which a blast shakes it

// The beam of an arm's constant-beam gun.
void ArmBeam(SceneObject& gun, kits::EffectPool& flashes) {
  auto& beam = gun.AddComponent<kits::BeamEmitter>();
  beam.muzzleOffset = ArmGunModel::kBeamMuzzle;
  beam.width = 0.16f;
  // One arm's beam deals 45 a second, against 10 rounds of 6, so 60, for a gatling whose rounds
  // all land. Changing one gun's figures shifts this balance.
  beam.damagePerSecond = 45.0f;
  beam.range = 90.0f;
  beam.strikesBodyTriggers = true;
  beam.colour = kBeamGlow;
  beam.effects = &flashes;
  // Turns the kit's hit into the game's own DamagePack and keeps the owner with it. ShotPool sends
  // the same payload, so a receiver handles beams and rounds alike.
  beam.delivery = kits::SendUpwards(game::messages::ApplyDamage, [](const kits::ShotHit& hit) {
    return game::DamagePack{hit.damage, hit.owner};
  });
}

// One arm's guns, on the model's gun holder under the fist: the launcher, its rounds and its beam.
kits::Launcher* ArmSocket(SceneObject& robot, float side, kits::ProjectilePool& shots, kits::EffectPool& flashes,
                          game::SwitchBetweenGuns& switcher) {
  // Just the sign of side counts; zero would mean the right arm.
  const std::string s = side < 0.0f ? "Left" : "Right";
  SceneObject* holder = K::FindPart(robot, ArmGunModel::Holder(s));
  SceneObject* gattling = K::FindPart(robot, ArmGunModel::Gattling(s));
  SceneObject* beam = K::FindPart(robot, ArmGunModel::Beam(s));
  // This check comes before anything is added, so an arm gets both guns or neither. The switcher's
  // two lists therefore stay the same length, with the same index meaning the same arm.
  if (holder == nullptr || gattling == nullptr || beam == nullptr) return nullptr;  // an artist's model without them
  auto& launcher = holder->AddComponent<kits::Launcher>();
  launcher.pool = &shots;
  launcher.shot = CityGuns::GattlingRound();
  launcher.fireRate = 10.0f;
  launcher.spread = 1.2f;
  launcher.muzzleOffset = ArmGunModel::kGattlingMuzzle;
  launcher.muzzleFlashes = &flashes;
  launcher.maxShotsPerCall = 2;
  ArmBeam(*beam, flashes);
  // ArmBeam has to run first: it adds the emitter that is looked up here.
  launcher.beam = beam->GetComponent<kits::BeamEmitter>();
  switcher.GunsGattling.push_back(gattling);
  switcher.GunsContantBeam.push_back(beam);
  return &launcher;
}

// Wires three components together: PlayerRobot aims, RobotArms refers to that aim and to the
// launchers, and RobotShooting gets the same two launchers. The controller and animator are looked
// up once, so they must already be on the robot.
void ArmRobot(SceneObject& robot, game::MainManager& main, kits::ProjectilePool& shots, kits::EffectPool& flashes,
              game::SwitchBetweenGuns& switcher) {
  auto& aim = robot.AddComponent<game::PlayerRobot>();
  aim.cont = robot.GetComponent<kits::ThirdPersonController>();
  aim.cam = main.robotCam;
  aim.anim = robot.GetComponent<engine::Animator>();
  aim.aimHeight = 0.7f;  // over the robot's head, which the follow camera centres on
  auto& arms = robot.AddComponent<game::RobotArms>();
  arms.robot = &aim;
  // Left before right, so the switcher's lists run left, right for one robot, then left, right for
  // the next. An arm without gun parts leaves a null launcher here and in RobotShooting.
  arms.Left_Gun = ArmSocket(robot, -1.0f, shots, flashes, switcher);
  arms.Right_Gun = ArmSocket(robot, 1.0f, shots, flashes, switcher);
  auto& guns = robot.AddComponent<game::RobotShooting>();
  guns.left = arms.Left_Gun;
  guns.right = arms.Right_Gun;
}

// The forward laser of the player's car: a red line from the nose.
void ArmCar(SceneObject& car, kits::EffectPool& flashes) {
  auto& laser = car.AddComponent<game::LaserScript>();
  constexpr float kShown = 60.0f;
  // A box is centred on its position, so the centre lies half a length ahead of the nose: the near
  // end falls at noseOffset and the far end at noseOffset + 60. The offsets come from the
  // LaserScript, which is why it is added first.
  SceneObject& beam = PlayerForms::Part(car, "CarLaser", PrimitiveMesh::Box,
                                        {0.0f, laser.rise, laser.noseOffset + kShown * 0.5f}, {0.07f, 0.07f, kShown},
                                        kLaserRed);
  beam.GetComponent<engine::MeshRenderer>()->SharedMaterial()->SetColor("_EmissionColor", kLaserRed);
  beam.SetActive(false);
  laser.laser = &beam;
  // Must equal the length the box was built with, so both use kShown.
  laser.beamLength = kShown;
  laser.effects = &flashes;
}

// A held button: a panel that feeds the named button (and key) while it is pressed.
SceneObject& HoldButton(SceneObject& parent, const std::string& name, const std::string& label, B::Box box,
                        const std::string& button, const std::string& key = {}) {
  SceneObject& o = B::Panel(parent, name, box, B::kButton);
  // Leaves 8 units free at each side of the caption: a button 150 wide gets a label 134 wide.
  B::Label(o, "Label", label, {0.0f, 0.0f, box.w - 16.0f, box.h}, 24.0f);
  o.AddComponent<kits::OnScreenButton>(button, key);
  return o;
}

// The gun in hand, drawn small on the switch button: three barrels, or a tube and its glow.
void GunPictures(SceneObject& button, game::SwitchBetweenGuns& switcher) {
  SceneObject& gattling = B::Group(button, "GattlingPicture", {-92, 0, 44, 36});
  B::Block(gattling, "Drum", {-12, 0, 14, 22}, Vector4(0.75f, 0.76f, 0.8f, 1.0f));
  // The barrels sit at heights -8, 0 and 8 and are 4 thick, which leaves gaps of 4 between them.
  for (int i = 0; i < 3; ++i) B::Block(gattling, "Barrel" + std::to_string(i), {8, -8.0f + 8.0f * i, 26, 4}, kTracer);
  SceneObject& beam = B::Group(button, "BeamPicture", {-92, 0, 44, 36});
  B::Block(beam, "Tube", {-8, 0, 24, 12}, Vector4(0.75f, 0.76f, 0.8f, 1.0f));
  B::Block(beam, "Ray", {12, 0, 22, 4}, kBeamGlow);
  // Both pictures take the same place on the button, so one must be hidden. The gatlings are in
  // hand first, hence the beam's.
  beam.SetActive(false);
  switcher.gunPictures = {&gattling, &beam};
}

// The three blocks are independent: a missing button group, car canvas or HUD leaves out its own
// controls and the rest are still built.
void Controls(game::MainManager& main, game::SwitchBetweenGuns& switcher) {
  if (!main.roboShootingBtns.empty()) {
    if (SceneObject* group = main.roboShootingBtns.front().Get()) {
      HoldButton(*group, CityGuns::kFireButton, "Fire", {-125, 0, 150, 56}, "Fire1");
      engine::Button& change = B::MakeButton(*group, CityGuns::kSwitchButton, "Switch gun", {85, 0, 250, 56});
      if (engine::Transform* label = change.Owner().GetTransform().Find("Label")) {
        label->SetLocalPosition({28.0f, 0.0f, 0.0f});  // room for the picture
      }
      // The listener keeps a handle and checks it on each press, so a press after the switcher has
      // gone does nothing.
      change.AddListener([s = engine::Handle<game::SwitchBetweenGuns>(&switcher)] {
        if (game::SwitchBetweenGuns* g = s.Get()) g->ChangeToOther();
      }, &switcher);
      GunPictures(change.Owner(), switcher);
    }
  }
  if (SceneObject* carCanvas = main.carCanvas.Get()) {
    SceneObject& laser = HoldButton(*carCanvas, CityGuns::kLaserButton, "Laser", {300, -320, 200, 60}, "Laser", "U");
    // The truck shares the canvas but has no laser.
    carCanvas->AddComponent<game::ShowInForm>().target = &laser;
  }
  if (SceneObject* hud = main.hud.Get()) {
    SceneObject& aim = B::Group(*hud, "AimCanvas", {0, 0, B::kWidth, B::kHeight});
    aim.GetComponent<engine::RectTransform>()->Stretch();
    // The bars sit 14 from the centre and are 22 long, so they stop at 11 and leave the corners of
    // the ring open.
    SceneObject& mark = B::Group(aim, "AimMark", {0, 0, 36, 36});
    B::Block(mark, "AimRingTop", {0, 14, 22, 4}, B::kAccent);
    B::Block(mark, "AimRingBottom", {0, -14, 22, 4}, B::kAccent);
    B::Block(mark, "AimRingLeft", {-14, 0, 4, 22}, B::kAccent);
    B::Block(mark, "AimRingRight", {14, 0, 4, 22}, B::kAccent);
    B::Block(mark, "AimDot", {0, 0, 4, 4}, Vector4(1.0f));
    // The mark is hidden rather than its parent, because the parent carries the GunCrosshair and
    // has to stay active.
    mark.SetActive(false);
    auto& crosshair = aim.AddComponent<game::GunCrosshair>();
    crosshair.mark = &mark;
    if (kits::ThirdPersonCamera* cam = main.robotCam.Get()) crosshair.view = cam->Owner().GetComponent<engine::Camera>();
    main.aimCanvas = &aim;
  }
}

}  // namespace

// A round covers its range in about 110 / 140 = 0.8 seconds, so a gun firing ten a second has
// around eight in flight at once.
kits::ShotSettings CityGuns::GattlingRound() {
  kits::ShotSettings round;
  round.speed = 140.0f;
  round.range = 110.0f;
  round.damage = 6;
  round.blastRadius = 1.5f;
  round.tracerLength = 4.0f;
  round.strikesBodyTriggers = true;  // enemies on foot are triggers on their bodies
  return round;
}

// Puts both pools on the holder but returns just the rounds; a caller that needs the flashes gets
// them from the holder. Call it once for a holder, since each call adds another pair.
kits::ProjectilePool& CityGuns::ShotPool(SceneObject& holder, std::size_t capacity) {
  auto& flashes = holder.AddComponent<kits::EffectPool>();
  flashes.blastSeconds = 0.35f;  // a gatling's blasts come ten a second: each must be brief
  auto& shots = holder.AddComponent<kits::ProjectilePool>();
  shots.capacity = capacity;
  shots.tracerColour = kTracer;
  shots.tracerWidth = 0.12f;
  shots.effects = &flashes;
  shots.delivery = kits::SendUpwards(game::messages::ApplyDamage, [](const kits::ShotHit& hit) {
    return game::DamagePack{hit.damage, hit.owner};
  });
  // The shake is looked up at the moment of the blast and nothing is captured, so the pool can be
  // built before the camera's shake exists.
  shots.onBlast = [](const Vector3& centre, float /*radius*/) {
    game::MyCameraShake* shake = game::MyCameraShake::Instance.Get();
    engine::SceneObject* camera = shake != nullptr ? shake->cameraTransform.Get() : nullptr;
    if (camera == nullptr || !shake->IsActiveAndEnabled()) return;
    // The distance decides whether to shake, not how hard: a blast 5 metres off shakes like one at
    // 11, and one at exactly 12 does nothing.
    if (glm::length(camera->GetTransform().Position() - centre) < kBlastShakeReach) shake->ShakeCamera();
  };
  return shots;
}

void CityGuns::Build(engine::Scene& scene, game::MainManager& main) {
  SceneObject& holder = scene.CreateObject("GunShots");
  // All robots share these rounds. With two guns each keeping about eight in flight, one robot
  // uses around 16 of the 128.
  kits::ProjectilePool& shots = ShotPool(holder, kShotCapacity);
  // Dereferenced without a check because ShotPool has just added this component.
  kits::EffectPool& flashes = *holder.GetComponent<kits::EffectPool>();
  SceneObject& switcherObject = scene.CreateObject("GunSwitcher");
  auto& switcher = switcherObject.AddComponent<game::SwitchBetweenGuns>();
  switcher.switchKey = kSwitchKey;
  for (const auto& robot : main.Robot) {
    if (SceneObject* r = robot.Get()) ArmRobot(*r, main, shots, flashes, switcher);
  }
  // Just the CarTwo forms get a laser; the trucks are held in main.Car and are left alone.
  for (const auto& car : main.CarTwo) {
    if (SceneObject* c = car.Get()) ArmCar(*c, flashes);
  }
  Controls(main, switcher);
}

}  // namespace content
