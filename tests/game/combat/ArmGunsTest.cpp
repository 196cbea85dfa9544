/*
 * Plays the robot's arm guns and the car's laser in a landed city and checks aim, damage, kills
 * and the round pool. GunCity prepares the city and takes over the camera, because the guns aim
 * along its line of sight. Its Frame method sets the fire key and the camera and then steps one
 * frame; Hold repeats that for a time. The tests read counters before and after such a stretch and
 * compare the difference. The laser test starts from the same city but turns the robot into a car
 * and drives its own key.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>
#include <string>

#include "content/CityGuns.h"
#include "engine/core/MathUtil.h"
#include "engine/input/InputState.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/combat/ArmGun.h"
#include "game/combat/DamageManager.h"
#include "game/combat/EnemyCar.h"
#include "game/combat/EnemyRobot.h"
#include "game/combat/HealthManager.h"
#include "game/combat/LaserScript.h"
#include "game/combat/PlayerRobot.h"
#include "game/combat/SwitchBetweenGuns.h"
#include "game/combat/CreateAI.h"
#include "kits/third_person/CharacterHealth.h"
#include "kits/third_person/ThirdPersonCamera.h"
#include "kits/weapon_effects/BeamEmitter.h"
#include "kits/weapon_effects/EffectPool.h"
#include "kits/weapon_effects/ProjectilePool.h"
#include "tests/game/session/CityWorld.h"

using engine::SceneObject;
using engine::Vector3;
using session_testing::CityWorld;

namespace {

// Gun war in the real city, landed, with the spawner kept out of it so that only the test's
// targets are about. The test aims the robot's camera itself: from beside the robot, on the
// far side from the point it looks at.
struct GunCity : CityWorld {
  // The order matters: the robot and its guns are looked up only after landing. The follow camera
  // is switched off so that it does not move the view the test has set, and the last wait lets the
  // guns be switched in before a test uses them.
  explicit GunCity(int mode = 3) : CityWorld({mode, 0}) {
    Land();
    Main().DisableObjectivePanel();
    if (game::CreateAI* spawner = Main().AiCreateScript.Get()) spawner->SetEnabled(false);
    Frames(1);
    robot = Main().CurrentRobot();
    aim = robot->GetComponent<game::PlayerRobot>();
    aim->aimHeight = 0.5f;  // the line of sight is the camera's forward, which the test points
    camera = &Main().robotCam->Owner();
    Main().robotCam->SetEnabled(false);
    shots = engine::FindObject("GunShots")->GetComponent<kits::ProjectilePool>();
    Simulate(1.1);  // the guns are switched in a second after the scene starts
  }

  // `ahead` metres along the robot's facing and `aside` to its right, `up` over its feet.
  Vector3 Beside(float aside, float ahead, float up = 1.2f) const {
    // Worked out from where the robot stands at the moment of the call, so a test that needs a
    // fixed point has to keep the result.
    const engine::Transform& t = robot->GetTransform();
    return t.Position() + t.Right() * aside + t.Forward() * ahead + engine::kUp * up;
  }
  void LookAt(const Vector3& at) {
    // The camera goes 6 m behind the robot and 3 m up, on the line from the target through the
    // robot. For a target 12 m straight ahead it is thus 18 m from it over the ground. Dropping
    // the height keeps those 6 m level, whatever the target's height. The target must not be right
    // above or below the feet, as there would be no direction to back away in.
    const Vector3 feet = robot->GetTransform().Position();
    Vector3 away = feet - at;
    away.y = 0.0f;
    const Vector3 from = feet + engine::Normalized(away) * 6.0f + engine::kUp * 3.0f;
    camera->GetTransform().SetPosition(from);
    camera->GetTransform().LookAt(at);
  }
  // One frame looking at `at`, the fire key held or not.
  void Frame(const Vector3& at, bool fire) {
    // Input and view are both set before the step, so the frame runs with this call's key and aim.
    // The key is released explicitly when not firing, because an earlier call may have left it
    // down.
    engine::InputState& in = engine::InputState::Current();
    in.BeginFrame();
    if (fire) {
      in.PressKey("Left Ctrl");
    } else {
      in.ReleaseKey("Left Ctrl");
    }
    LookAt(at);
    Frames(1);
  }
  // Asks for the point again each frame, so it can follow something that moves. Part frames are
  // dropped: 0.5 s is 30 frames.
  void Hold(const std::function<Vector3()>& at, double seconds, bool fire = true) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) Frame(at(), fire);
  }
  SceneObject& Box(const Vector3& at) {
    // Beside's default height of 1.2 m is half the box's 2.4 m, so a box put there stands level
    // with the robot's feet. The caller destroys it when it would get in the way of the next
    // target.
    SceneObject& o = Runtime().Scenes().Active().CreateObject("Target");
    o.GetTransform().SetPosition(at);
    o.AddComponent<engine::BoxCollider>().SetSize({1.5f, 2.4f, 1.5f});
    return o;
  }
  SceneObject& Enemy(const Vector3& at) {
    return engine::Spawn(engine::TemplateRef{game::EnemyRobot::kBrawler}, at, engine::IdentityRotation());
  }
  // Back to full health, as a health station's heal ends: the robot lives through the fight.
  void Heal() {
    // Does nothing at full health. Otherwise it adds a whole maximum, enough for whatever is
    // missing, and only then notifies the health manager, so that it is told after the change.
    auto* health = robot->GetComponent<kits::CharacterHealth>();
    if (health == nullptr || health->CurrentHealth() >= health->MaxHealth()) return;
    health->ChangeHealth(health->MaxHealth());
    if (auto* shared = robot->GetComponent<game::HealthManager>()) shared->damageReceived();
  }
  // Both accessors need an armed robot; the first test asserts that before it uses them.
  game::ArmGun& Left() { return *aim->LeftGun; }
  game::ArmGun& Right() { return *aim->RightGun; }

  // Looked up once, for the robot that landed. A test that changes form has to find the new player
  // itself, as the laser test does by tag.
  SceneObject* robot = nullptr;
  game::PlayerRobot* aim = nullptr;
  SceneObject* camera = nullptr;
  kits::ProjectilePool* shots = nullptr;
};

TEST(ArmGuns, EachArmRaisesItsGunOnlyForATargetOnItsSide) {
  struct Case {
    const char* where;
    float aside, ahead;
    bool left, right;
  };
  // The offsets give the angle: 8 m aside and 4 m ahead is about 63 degrees off the facing, 8 and
  // 8 is 45. Only straight ahead raises both arms, and straight behind raises neither.
  const Case cases[] = {
      {"ahead-right", 8.0f, 4.0f, false, true},   {"ahead-left", -8.0f, 4.0f, true, false},
      {"45 degrees left", -8.0f, 8.0f, true, false}, {"straight ahead", 0.0f, 12.0f, true, true},
      {"straight behind", 0.0f, -12.0f, false, false},
  };
  GunCity city;
  ASSERT_NE(city.aim, nullptr);
  ASSERT_TRUE(city.aim->LeftGun && city.aim->RightGun) << "the arms were armed when the robot came into play";
  ASSERT_NE(city.shots, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    SceneObject& target = city.Box(city.Beside(c.aside, c.ahead));
    // A copy, because the aim stays on this spot after the box is destroyed.
    const Vector3 at = target.GetTransform().Position();
    city.Hold([&] { return at; }, 1.0, false);  // the aim settles on it first
    // Counted after the settling time, so that only rounds from the firing stretch decide the
    // check.
    const auto fired = city.shots->Fired();
    city.Hold([&] { return at; }, 0.6);
    EXPECT_EQ(city.Left().shoot, c.left);
    EXPECT_EQ(city.Right().shoot, c.right);
    EXPECT_NEAR(city.Left().weight, c.left ? 1.0f : 0.0f, 1e-4f);
    EXPECT_NEAR(city.Right().weight, c.right ? 1.0f : 0.0f, 1e-4f);
    EXPECT_EQ(city.aim->shooting, c.left || c.right);
    EXPECT_EQ(city.shots->Fired() > fired, c.left || c.right) << "rounds go only from a gun that is up";
    // A raised arm holds its gun up at the target; the other hangs, its gun along the forearm.
    for (game::ArmGun* gun : {&city.Left(), &city.Right()}) {
      const engine::Transform& g = gun->GetTransform();
      // Measured to the point the aim has settled on, which need not be the centre of the box.
      const float off = engine::AngleDegrees(g.Forward(), city.aim->target - g.Position());
      if (gun->shoot) {
        EXPECT_LT(off, 3.0f) << "a firing gun looks at the target";
        EXPECT_GT(g.Position().y, city.robot->GetTransform().Position().y + 1.2f) << "its arm is raised";
      } else {
        EXPECT_LT(g.Position().y, city.robot->GetTransform().Position().y + 0.9f) << "a resting arm hangs";
      }
    }
    engine::Destroy(&target);
    city.Hold([&] { return at; }, 0.5, false);
    EXPECT_EQ(city.Left().weight, 0.0f) << "let go, the arms come down";
    EXPECT_EQ(city.Right().weight, 0.0f);
  }
}

TEST(ArmGuns, TheGattlingAndTheBeamEachKillAnEnemyThroughItsDamageReceiver) {
  GunCity city;
  auto* switcher = game::SwitchBetweenGuns::Instance.Get();
  ASSERT_NE(switcher, nullptr);
  EXPECT_TRUE(city.Shown("GattlingLeft"));
  EXPECT_FALSE(city.Shown("ConstantBeamLeft"));
  EXPECT_TRUE(city.Shown("GattlingPicture"));
  // The beam gun is still hidden at this point, so the search has to take in inactive children.
  auto* beam = city.Main().CurrentRobot()->GetComponentInChildren<kits::BeamEmitter>(true);
  ASSERT_NE(beam, nullptr);

  struct Phase {
    const char* gun;
    bool beam;
  };
  for (const Phase phase : {Phase{"gatling", false}, Phase{"beam", true}}) {
    SCOPED_TRACE(phase.gun);
    if (phase.beam) {
      city.menu.Click(content::CityGuns::kSwitchButton);
      EXPECT_EQ(switcher->gunsTypeToChange, game::GunsTypeToChange::ConstantBeam);
      EXPECT_FALSE(city.Shown("GattlingRight"));
      EXPECT_TRUE(city.Shown("ConstantBeamRight"));
      EXPECT_TRUE(city.Shown("BeamPicture"));
      EXPECT_FALSE(city.Shown("GattlingPicture"));
    }
    SceneObject& enemy = city.Enemy(city.Beside(0.0f, 14.0f, 0.0f));
    city.Frames(1);
    // A handle rather than a pointer, since the enemy may be removed while the loop runs. An empty
    // handle counts as a kill, and the loop tests it before touching the enemy again.
    engine::Handle<game::DamageManager> receiver = enemy.GetComponent<game::DamageManager>();
    ASSERT_TRUE(receiver);
    const int kills = city.Main().totalRobotsKilled;
    const auto rounds = city.shots->Fired();
    const auto burnt = beam->DamageDealt();
    double seconds = 0.0;
    // Gives up after 8 s, about 480 frames. The robot is healed after each one, so the enemy
    // cannot end the fight first.
    for (; seconds < 8.0 && receiver && !receiver->isDead; seconds += 1.0 / 60.0) {
      city.Frame(enemy.GetTransform().Position() + Vector3(0.0f, 1.2f, 0.0f), true);
      city.Heal();
    }
    // The message is built only on failure, and then the handle is still filled, so reading HP
    // from it is sound.
    ASSERT_TRUE(!receiver || receiver->isDead) << "still standing after " << seconds << " s, HP " << receiver->HP;
    EXPECT_EQ(city.Main().totalRobotsKilled, kills + 1) << "the receiver reported the kill once";
    if (phase.beam) {
      EXPECT_GT(beam->DamageDealt(), burnt);
      EXPECT_EQ(city.shots->Fired(), rounds) << "the beam fires no rounds";
    } else {
      EXPECT_GT(city.shots->Fired(), rounds);
      EXPECT_EQ(beam->DamageDealt(), burnt);
    }
    // Lets go of the key and looks elsewhere before the next gun's turn.
    city.Hold([] { return Vector3(0.0f, 0.0f, 60.0f); }, 0.3, false);
  }
  // The switch key does what the button does.
  city.PressKey(content::CityGuns::kSwitchKey);
  EXPECT_EQ(switcher->gunsTypeToChange, game::GunsTypeToChange::Gattling);
  EXPECT_TRUE(city.Shown("GattlingLeft"));
}

TEST(ArmGuns, AnExplosionsDamageFallsOffWithDistanceAsTheKitSays) {
  GunCity city;
  // Receivers on 1 m cubes whose near faces stand 1, 2, 3.5 and 5 m from where the round lands.
  const Vector3 centre = city.Beside(0.0f, 20.0f, 0.0f);
  const float gaps[] = {1.0f, 2.0f, 3.5f, 5.0f};
  std::vector<game::DamageManager*> receivers;
  for (float gap : gaps) {
    SceneObject& o = city.Runtime().Scenes().Active().CreateObject("Crate");
    // The extra 0.5 is half a cube: for a gap of 2 m the centre stands at 2.5 m. Turning the cubes
    // with the robot makes their near faces square to the blast, so the gap is the true distance.
    o.GetTransform().SetPosition(centre + city.robot->GetTransform().Right() * (gap + 0.5f) + Vector3(0.0f, 0.5f, 0.0f));
    o.GetTransform().SetRotation(city.robot->GetTransform().Rotation());
    o.AddComponent<engine::BoxCollider>();
    auto& r = o.AddComponent<game::DamageManager>();
    // Far more than the blast can take, so no receiver dies and the loss can be read from what is
    // left.
    r.HP = 1000.0f;
    receivers.push_back(&r);
  }
  city.Frames(2);
  kits::ShotSettings round = content::CityGuns::GattlingRound();
  round.blastRadius = 4.0f;
  round.damage = 100;
  auto* flashes = engine::FindObject("GunShots")->GetComponent<kits::EffectPool>();
  ASSERT_NE(flashes, nullptr);
  const auto blasts = flashes->Played(kits::EffectPool::Kind::Blast);
  // Fired straight down from 6 m above the centre, to land at the point the gaps are measured
  // from.
  ASSERT_NE(city.shots->Fire(centre + Vector3(0.0f, 6.0f, 0.0f), -engine::kUp, round, city.robot), nullptr);
  city.Frames(10);
  // 100 x (1 - d / 4), rounded; nothing at the edge or beyond.
  const float expected[] = {75.0f, 50.0f, 13.0f, 0.0f};
  for (std::size_t i = 0; i < receivers.size(); ++i) {
    // At 3.5 m the sum is 100 x 0.125 = 12.5, rounded to 13. The tolerance lets the result be one
    // point off.
    EXPECT_NEAR(1000.0f - receivers[i]->HP, expected[i], 1.01f) << gaps[i] << " m from the blast";
  }
  EXPECT_EQ(flashes->Played(kits::EffectPool::Kind::Blast), blasts + 1) << "the blast's fireball, from the pool";
}

TEST(ArmGuns, ThePoolOfRoundsNeverGrowsPastItsSizeInAMinuteOfFighting) {
  GunCity city(1);  // survival: the spawner's enemies come on
  // The constructor switched the spawner off; this test wants its enemies back.
  if (game::CreateAI* spawner = city.Main().AiCreateScript.Get()) spawner->SetEnabled(true);
  city.Main().carHealth = 1e9f;  // the laser cars' beams burn this
  ASSERT_EQ(city.shots->Size(), content::CityGuns::kShotCapacity);
  // Guns far faster than the real ones, so the pool runs dry again and again.
  for (game::ArmGun* gun : {&city.Left(), &city.Right()}) {
    gun->launcher->fireRate = 240.0f;
    gun->launcher->maxShotsPerCall = 4;
  }
  // Rounds and flashes are children of the pool's object, so an unchanged count at the end shows
  // that none was added.
  const std::size_t objects = city.shots->GetTransform().ChildCount();
  std::size_t most = 0;
  // 3600 frames, one minute at 60 a second. The rounds in flight are sampled after each, to catch
  // the peak.
  for (int i = 0; i < 60 * 60; ++i) {
    city.Frame(city.Beside(0.0f, 60.0f, 0.0f), true);
    city.Heal();
    most = std::max(most, city.shots->InFlight());
  }
  // The guns fire whenever their target is on a side they reach, enemies pulling the aim about.
  EXPECT_GT(city.shots->Fired(), 20u * content::CityGuns::kShotCapacity);
  // Without this, a pool that never ran out would pass the size checks without putting them to the
  // test.
  EXPECT_GT(city.shots->Recycled(), 0u) << "it did run dry";
  EXPECT_LE(most, content::CityGuns::kShotCapacity);
  EXPECT_EQ(city.shots->Size(), content::CityGuns::kShotCapacity);
  EXPECT_EQ(city.shots->GetTransform().ChildCount(), objects) << "no round or flash made in play";
}

TEST(CarLaser, HeldItBurnsALaserCarOnePointAFrameUntilItDies) {
  GunCity city(1);
  city.Main().carHealth = 1e9f;  // the laser car fires back
  // The transition has to finish before the player is looked up, so that the tag leads to the car.
  city.Main().TransformToCarTwo();
  city.FinishTransition();
  SceneObject* car = engine::FindWithTag("Player");
  ASSERT_NE(car, nullptr);
  auto* laser = car->GetComponent<game::LaserScript>();
  ASSERT_NE(laser, nullptr) << car->Name();
  EXPECT_TRUE(city.Shown(content::CityGuns::kLaserButton)) << "the car's canvas shows its laser button";
  const engine::Transform& t = car->GetTransform();
  SceneObject& o = engine::Spawn(engine::TemplateRef{game::EnemyRobot::kLaserCar},
                                 t.Position() + t.Forward() * 16.0f + Vector3(0.0f, 1.5f, 0.0f),
                                 engine::LookRotation(-t.Forward()));
  city.Frames(2);
  auto* enemy = o.GetComponent<game::EnemyCar>();
  ASSERT_NE(enemy, nullptr);
  const int kills = city.Main().totalRobotsKilled;
  engine::InputState& in = engine::InputState::Current();
  // Used in place of GunCity's Frame, which would press the gun key and move the camera around the
  // old robot.
  auto frame = [&](bool held) {
    in.BeginFrame();
    if (held) {
      in.PressKey("U");
    } else {
      in.ReleaseKey("U");
    }
    city.Frames(1);
  };
  for (int i = 0; i < 30; ++i) frame(true);
  EXPECT_TRUE(laser->gofire);
  EXPECT_TRUE(laser->laser->IsActiveInHierarchy());
  // 30 frames at one point each take 100 down to 70.
  EXPECT_NEAR(enemy->currentHealth, 70.0f, 2.0f) << "1 a frame";
  frame(false);
  EXPECT_FALSE(laser->gofire);
  EXPECT_FALSE(laser->laser->IsActiveInHierarchy());
  const float left = enemy->currentHealth;
  city.Frames(10);
  EXPECT_EQ(enemy->currentHealth, left) << "let go, it burns no more";
  // The button does what the key does, and 100 frames in all burn the car out.
  laser->fire();
  city.Frames(static_cast<int>(left) + 2);
  EXPECT_TRUE(enemy->isDead);
  EXPECT_EQ(city.Main().totalRobotsKilled, kills + 1);
  laser->NoFire();
}

}  // namespace
