/*
 * Plays the robot's and the octopus's powers through in the city level and checks what they do to
 * enemies and cars put within reach. Most tests build an Arena, place their own targets, run a few
 * frames and start a power by key, menu button or direct call. They then simulate to just before
 * or just after a timed moment, so the durations given to Simulate are tied to the powers'
 * timings. Results are read from velocities, parents, the level's kill and car totals, and handles
 * that turn false once their object is gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/scene/World.h"
#include "game/combat/BlastRing.h"
#include "game/combat/DamageManager.h"
#include "engine/physics/SphereCollider.h"
#include "game/combat/Kick.h"
#include "game/combat/Pick.h"
#include "game/combat/PowerKick.h"
#include "game/combat/PowerPunch.h"
#include "game/combat/PowerStick.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/combat/PowersHandler.h"
#include "game/combat/Tornado.h"
#include "game/combat/TranslateTowardsRobot.h"
#include "game/services/AnalyticsManager.h"
#include "sdk/AnalyticsSdk.h"
#include "sdk/RecordingAnalyticsSink.h"
#include "kits/third_person/CharacterHealth.h"
#include "tests/game/session/CityWorld.h"

using engine::SceneObject;
using engine::Vector3;
using game::DamageManager;
using game::PowersHandler;
using session_testing::CityWorld;

namespace {

// Survival in the real city, the robot landed, nothing else that can be hurt near it: only
// what a test puts down is in reach of the powers.
struct Arena : CityWorld {
  // The order matters: the robot is looked up only after landing and after the objective has
  // closed, and Clear comes last because it measures distances from the robot.
  Arena() : CityWorld({1, 0}) {
    Land();
    Simulate(3.5);  // the objective closes into the robot's controls
    robot = PowersHandler::instance();
    Clear();
  }
  // Removes the hurtable objects within 40 units, which leaves a margin beyond the farthest target
  // placed by these tests, 25 units away.
  void Clear() {
    for (DamageManager* r : engine::FindObjectsOfType<DamageManager>()) {
      // The player's own forms carry a DamageManager too, so without this skip the robot under
      // test would be destroyed.
      if (r->isPlayer) continue;
      if (glm::length(r->GetTransform().Position() - At()) < 40.0f) engine::Destroy(&r->Owner());
    }
    Frames(1);
  }
  Vector3 At() const { return robot->GetTransform().Position(); }
  Vector3 Facing() const { return robot->GetTransform().Forward(); }
  int Kills() { return Main().totalRobotsKilled; }

  // An enemy robot stand-in at `offset` from the robot: tagged, hurtable, a box to be found by.
  SceneObject& Enemy(const Vector3& offset, int colliders = 1) {
    // The offset is added along world axes, not turned with the robot, so callers build it from
    // Facing(). The robot must already be set.
    SceneObject& o = engine::CreateObject("TestEnemy");
    o.SetTag("Enemy");
    o.GetTransform().SetPosition(At() + offset);
    o.AddComponent<engine::BoxCollider>();
    // Counting starts at 1 because the root's own box is the first: 2 colliders means one extra
    // tagged child, one unit up, under the same single DamageManager.
    for (int i = 1; i < colliders; ++i) {
      SceneObject& part = engine::CreateObject("Part", &o.GetTransform());
      part.SetTag("Enemy");
      part.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
      part.AddComponent<engine::BoxCollider>();
    }
    auto& r = o.AddComponent<DamageManager>();
    r.isEnemy = true;
    r.Effect = {{"EnemyExplosion"}};
    auto& body = o.AddComponent<engine::Rigidbody>();
    // The body starts kinematic and the powers switch that off when they fling or strike, so the
    // tests read IsKinematic() as the sign of whether a target was hit.
    body.SetKinematic(true);
    body.SetMass(80.0f);
    return o;
  }

  // A traffic car stand-in: its colliders on a child part, as the city's cars have them.
  SceneObject& Car(const Vector3& offset, const std::string& tag = "Vehicle") {
    SceneObject& o = engine::CreateObject("TestCar");
    o.SetTag(tag);
    // Half of the shell's 1.2 height is 0.6, so a lift of 0.7 keeps its underside about 0.1 above
    // the robot's own height.
    o.GetTransform().SetPosition(At() + offset + Vector3(0.0f, 0.7f, 0.0f));
    SceneObject& shell = engine::CreateObject("Body", &o.GetTransform());
    shell.SetTag(tag);
    shell.AddComponent<engine::BoxCollider>().SetSize({1.8f, 1.2f, 4.0f});
    // The receiver and the body sit on the root while the collider sits on the child, so a power
    // that finds the shell has to work its way up to the car.
    auto& r = o.AddComponent<DamageManager>();
    r.isTrafficCar = true;
    r.destroyedCar = {"CarWreck"};
    auto& body = o.AddComponent<engine::Rigidbody>();
    body.SetKinematic(true);
    body.SetMass(1200.0f);
    return o;
  }

  // Set once by the constructor; At, Facing, Enemy and Car all dereference it.
  PowersHandler* robot = nullptr;
};

// Targets at 4, 9 and 14 units must die and those at 17 and 25 on the opposite side must live,
// which pins the blast's reach between 14 and 17. The enemy at 9 has two colliders and must still
// count as a single kill.
TEST(Powers, TheBlastKillsTheEnemiesInItsReachOnceEachAndSparesTheRest) {
  Arena city;
  ASSERT_NE(city.robot, nullptr);
  const Vector3 side = glm::normalize(glm::cross(city.Facing(), engine::kUp));
  struct Placed {
    // A handle rather than a pointer, because the object may be destroyed by the time it is
    // checked.
    engine::Handle<SceneObject> object;
    bool inside;
  };
  std::vector<Placed> placed;
  for (auto [distance, colliders] : std::vector<std::pair<float, int>>{{4.0f, 1}, {9.0f, 2}, {14.0f, 1}}) {
    placed.push_back({&city.Enemy(side * distance, colliders), true});
  }
  for (float distance : {17.0f, 25.0f}) placed.push_back({&city.Enemy(-side * distance), false});
  // The lookup may find nothing, so the hit points are compared at the end only when there is a
  // receiver.
  DamageManager* own = city.robot->Owner().GetComponent<DamageManager>();
  const float ownHp = own != nullptr ? own->HP : 0.0f;
  city.Frames(2);
  const int kills = city.Kills();

  city.PressKey("1");
  city.Simulate(0.7);  // past the key frame
  EXPECT_NE(engine::FindObjectOfType<game::BlastRing>(), nullptr) << "the blast shows";
  // This brings the time to 1.7 s after the key, by which the ring seen at 0.7 s must have gone.
  city.Simulate(1.0);
  EXPECT_EQ(city.Kills(), kills + 3) << "one kill each, a two-part enemy too";
  for (const Placed& p : placed) EXPECT_EQ(static_cast<bool>(p.object), !p.inside);
  if (own != nullptr) {
    EXPECT_FLOAT_EQ(own->HP, ownHp) << "the robot is never hurt by its own blast";
  }
  EXPECT_EQ(engine::FindObjectOfType<game::BlastRing>(), nullptr) << "the ring goes";
  EXPECT_FALSE(city.Shown("GameCanvas/FadePanel"));
}

// The enemy stands 5 ahead, well inside the reach shown for the key, so a failure here points at
// the button and not at the distance.
TEST(Powers, TheBlastButtonDoesWhatTheKeyDoes) {
  Arena city;
  engine::Handle<SceneObject> near = &city.Enemy(city.Facing() * 5.0f);
  city.Frames(2);
  const int kills = city.Kills();
  city.menu.Click("BlastButton");
  city.Simulate(1.5);
  EXPECT_FALSE(near);
  EXPECT_EQ(city.Kills(), kills + 1);
}

// A fallen robot's buttons and keys start nothing, so no kill pays after the level is lost.
TEST(Powers, AFallenRobotStartsNoPower) {
  Arena city;
  engine::Handle<SceneObject> near = &city.Enemy(city.Facing() * 5.0f);
  city.Frames(2);
  city.robot->Owner().GetComponent<kits::CharacterHealth>()->ChangeHealth(-1000.0f);
  // Counted after the fall, so the comparison covers only what the button and the key could add.
  const int kills = city.Kills();
  city.menu.Click("BlastButton");
  city.PressKey("5");
  city.Simulate(1.5);
  EXPECT_TRUE(near);
  EXPECT_EQ(city.Kills(), kills);
}

// Times run from the key press: held at 0.4 s, flung at 1.1 s and looked at by 1.2 s. Death is due
// at 1.1 + 4 = 5.1 s, so the car total is read at 4.7 s, still unchanged, and at 5.4 s, one
// higher.
TEST(Powers, TheWhirlCatchesACarFlingsItAlongTheFacingAndItDiesFourSecondsLater) {
  Arena city;
  SceneObject& car = city.Car(city.Facing() * 4.0f);
  engine::Handle<SceneObject> handle = &car;
  city.Frames(2);
  const int cars = city.Main().totalCarsDestroyed;
  city.PressKey("2");
  city.Simulate(0.4);
  ASSERT_TRUE(handle);
  game::Tornado* whirl = city.robot->Owner().GetComponentInChildren<game::Tornado>(true);
  ASSERT_NE(whirl, nullptr);
  EXPECT_EQ(car.GetTransform().Parent(), &whirl->GetTransform()) << "caught: it turns with the robot";
  EXPECT_TRUE(car.GetComponent<engine::Rigidbody>()->IsKinematic());
  EXPECT_FALSE(car.GetComponentInChildren<engine::BoxCollider>(true)->IsEnabled()) << "held, not hit again";
  city.Simulate(0.8);  // the spin ends at 1.1 s and flings it
  EXPECT_EQ(car.GetTransform().Parent(), nullptr);
  auto* body = car.GetComponent<engine::Rigidbody>();
  EXPECT_FALSE(body->IsKinematic());
  EXPECT_GT(glm::dot(body->Velocity(), city.Facing()), 50.0f) << "flung along the robot's facing";
  city.Simulate(3.5);
  EXPECT_EQ(city.Main().totalCarsDestroyed, cars);
  city.Simulate(0.7);
  EXPECT_EQ(city.Main().totalCarsDestroyed, cars + 1) << "dead 4 s after the fling, once";
  EXPECT_FALSE(handle);
}

// Both enemies stand 12 ahead, one of them 3 to the side and on the untouched layer. The checks
// fall at 0.5, 1.1, 1.6 and 3.8 s, on either side of the kick at 1.3 s and the death due at 3.3 s.
TEST(Powers, TheHammerMagnetPullsAndKicksWhatItCatchesButNeverLayerEight) {
  Arena city;
  SceneObject& pulled = city.Enemy(city.Facing() * 12.0f);
  SceneObject& spared = city.Enemy(city.Facing() * 12.0f + glm::normalize(glm::cross(city.Facing(), engine::kUp)) * 3.0f);
  spared.SetLayer(game::PowersHandler::kUntouchedLayer);
  engine::Handle<SceneObject> pulledHandle = &pulled, sparedHandle = &spared;
  // Kept as a copy so the end of the test can show that the spared enemy was not moved at all.
  const Vector3 sparedAt = spared.GetTransform().Position();
  city.Frames(2);
  const int kills = city.Kills();
  city.PressKey("5");
  city.Simulate(0.5);
  EXPECT_NE(pulled.GetComponent<game::TranslateTowardsRobot>(), nullptr);
  EXPECT_EQ(spared.GetComponent<game::TranslateTowardsRobot>(), nullptr) << "layer 8 is left out";
  city.Simulate(0.6);
  EXPECT_LT(glm::length(pulled.GetTransform().Position() - city.At()), 9.0f) << "pulled in to the magnet";
  city.Simulate(0.5);  // the kick at 1.3 s
  EXPECT_FALSE(pulled.GetComponent<engine::Rigidbody>()->IsKinematic());
  // At 1.6 s the enemy has been kicked but not yet killed: the kick itself does not pay, the later
  // death does.
  EXPECT_EQ(city.Kills(), kills);
  city.Simulate(2.2);
  EXPECT_FALSE(pulledHandle) << "dead 2 s after the kick";
  EXPECT_EQ(city.Kills(), kills + 1);
  ASSERT_TRUE(sparedHandle);
  EXPECT_LT(glm::length(spared.GetTransform().Position() - sparedAt), 0.01f);
}

// The enemy stands 8 behind and the car 10 ahead. A push outward from the robot would give the
// enemy a negative speed along the facing, so requiring more than 30 for both shows that the push
// follows the facing.
TEST(Powers, TheGrabBlastFlingsEverythingAroundAlongTheFacing) {
  Arena city;
  SceneObject& behind = city.Enemy(-city.Facing() * 8.0f);
  SceneObject& car = city.Car(city.Facing() * 10.0f);
  engine::Handle<SceneObject> enemyHandle = &behind, carHandle = &car;
  city.Frames(2);
  const int kills = city.Kills(), cars = city.Main().totalCarsDestroyed;
  city.PressKey("3");
  city.Simulate(1.1);  // the key frame at 1 s
  for (SceneObject* o : {&behind, &car}) {
    auto* body = o->GetComponent<engine::Rigidbody>();
    EXPECT_FALSE(body->IsKinematic()) << o->Name();
    EXPECT_GT(glm::dot(body->Velocity(), city.Facing()), 30.0f) << o->Name() << ": flung forward, even from behind";
  }
  city.Simulate(4.2);
  EXPECT_FALSE(enemyHandle);
  EXPECT_FALSE(carHandle);
  EXPECT_EQ(city.Kills(), kills + 1);
  EXPECT_EQ(city.Main().totalCarsDestroyed, cars + 1);
}

// The hand is seen holding the first car at 0.6 s, offered a second one until 0.8 s, and checked
// at 1.6 s, just after the throw.
TEST(Powers, AGrabHandTakesOneCarAndThrowsItOnce) {
  Arena city;
  SceneObject& first = city.Car(city.Facing() * 2.5f + Vector3(0.0f, 0.5f, 0.0f));
  city.Frames(2);
  city.PressKey("4");
  city.Simulate(0.6);
  game::Pick* hand = city.robot->CarParent.Get();
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(first.GetTransform().Parent(), &hand->GetTransform()) << "held in the hand";
  EXPECT_EQ(hand->Item, 1);
  // Made only once the hand is full, and nearly where the first car was caught, so it stays free
  // because of the full hand and not because of its distance.
  SceneObject& second = city.Car(city.Facing() * 2.5f);
  city.Simulate(0.2);
  EXPECT_EQ(second.GetTransform().Parent(), nullptr) << "a full hand takes nothing more";
  city.Simulate(0.8);  // thrown at 1.5 s
  EXPECT_EQ(first.GetTransform().Parent(), nullptr);
  EXPECT_EQ(hand->Item, 0);
  auto* body = first.GetComponent<engine::Rigidbody>();
  EXPECT_FALSE(body->IsKinematic());
  // The tolerance of 15 is narrow enough to fail if the push were applied twice, which would give
  // about 200.
  EXPECT_NEAR(glm::dot(body->Velocity(), city.Facing()), 100.0f, 15.0f) << "one push of 100 along the facing";
}

TEST(Powers, TheOctopusBlastsAndSpinsFromItsOwnButtons) {
  Arena city;
  city.menu.Click("ToOctopusButton");
  city.FinishTransition();
  ASSERT_TRUE(city.Shown("OctopusBlastButton"));
  // The form is fetched after the transition, and its position and facing are copied once, so all
  // offsets below refer to where it stood then.
  SceneObject& octopus = *city.Main().octopus.Get();
  const Vector3 at = octopus.GetTransform().Position();
  const Vector3 facing = octopus.GetTransform().Forward();
  // Enemy and Car place things relative to the robot, so each target is moved to the octopus
  // afterwards. This overwrites the whole position, which is why the car's 0.7 lift is added again
  // below.
  auto place = [&](SceneObject& o, const Vector3& offset) { o.GetTransform().SetPosition(at + offset); };
  SceneObject& near = city.Enemy({});
  place(near, facing * 6.0f);
  engine::Handle<SceneObject> nearHandle = &near;
  city.Frames(2);
  const int kills = city.Kills();
  city.menu.Click("OctopusBlastButton");
  city.Simulate(1.0);
  EXPECT_FALSE(nearHandle);
  EXPECT_EQ(city.Kills(), kills + 1);

  // The car is made only after the blast has been checked, so the blast cannot reach it.
  SceneObject& car = city.Car({});
  place(car, facing * 4.0f + Vector3(0.0f, 0.7f, 0.0f));
  city.Frames(2);
  city.menu.Click("OctopusSpinButton");
  city.Simulate(0.4);
  EXPECT_NE(car.GetTransform().Parent(), nullptr) << "caught in the octopus's whirl";
  auto* spin = engine::FindObject("OctopusSpinButton")->GetComponent<engine::Button>();
  EXPECT_FALSE(spin->IsInteractable()) << "locked while spinning";
  // Watched at the fling: solid again, it is slowed by whatever it flies into afterwards.
  for (int i = 0; i < 120 && car.GetTransform().Parent() != nullptr; ++i) city.Frames(1);
  // The loop above stops at the first frame without a parent and gives up after 120, so a car that
  // is never let go fails here instead of hanging the test.
  EXPECT_EQ(car.GetTransform().Parent(), nullptr);
  EXPECT_GT(glm::dot(car.GetComponent<engine::Rigidbody>()->Velocity(), facing), 50.0f);
  city.Simulate(0.2);
  EXPECT_TRUE(spin->IsInteractable());
}

// Puts a strike volume on the robot, checks that it does nothing while disabled and that one frame
// enabled knocks the enemy to within 20% of the expected speed. Volume needs a _sphereCollider
// field and SetEnabled. Each call has its own Arena, so no strike carries over. Use EXPECT checks
// only: gtest's ASSERT ones need a function that returns void.
template <typename Volume>
float StrikeSpeed(float expected) {
  Arena city;
  SceneObject& enemy = city.Enemy(city.Facing() * 1.5f);
  enemy.GetComponent<engine::BoxCollider>()->SetTrigger(true);  // enemy robots walk as triggers
  SceneObject& fist = engine::CreateObject("Fist", &city.robot->GetTransform());
  // The sphere sits 1.2 ahead and 1 up. With an unscaled robot the enemy's position, 1.5 ahead, is
  // 0.3 and 1.0 off, about 1.04 from the centre and so within the 1.2 radius.
  fist.GetTransform().SetLocalPosition({0.0f, 1.0f, 1.2f});
  fist.GetTransform().SetLocalRotation(engine::IdentityRotation());
  auto& sphere = fist.AddComponent<engine::SphereCollider>();
  sphere.SetRadius(1.2f);
  auto& volume = fist.AddComponent<Volume>();
  volume._sphereCollider = &sphere;
  // Switched off before the first frame runs, so the two frames below show the volume idle while
  // it already overlaps the enemy.
  volume.SetEnabled(false);
  city.Frames(2);
  EXPECT_TRUE(enemy.GetComponent<engine::Rigidbody>()->IsKinematic()) << "off, it strikes nothing";
  volume.SetEnabled(true);
  city.Frames(1);
  auto* body = enemy.GetComponent<engine::Rigidbody>();
  EXPECT_FALSE(body->IsKinematic());
  const float speed = glm::dot(body->Velocity(), city.Facing());
  EXPECT_NEAR(speed, expected, expected * 0.2f);
  return speed;
}

// The speeds returned are not needed here, since StrikeSpeed does the checking against each
// volume's own push constant.
TEST(Powers, StrikeVolumesKnockAnEnemyAlongTheFacing) {
  StrikeSpeed<game::Kick>(game::Kick::kEnemyPush);
  StrikeSpeed<game::PowerPunch>(game::PowerPunch::kEnemyPush);
  StrikeSpeed<game::PowerKick>(game::PowerKick::kEnemyPush);
}

// The stick's shot decides the push: a plain shot lifts, a rolling one pushes flat, and a
// stick swung with neither strikes nothing.
TEST(Powers, TheStickKnocksAnEnemyAsItsShotSays) {
  struct Shot {
    bool simple, roll;
    float forward, up;  ///< expected speed along the facing and upward; 0, 0: not struck
  } shots[] = {{true, false, 15.0f, 11.25f}, {false, true, 15.0f, 0.0f}, {false, false, 0.0f, 0.0f}};
  Arena city;
  for (const Shot& shot : shots) {
    SCOPED_TRACE(testing::Message() << "simple " << shot.simple << " roll " << shot.roll);
    // At the far end of the stick, out of reach of a sphere round its middle.
    SceneObject& enemy = city.Enemy(city.Facing() * 1.2f + Vector3(0.0f, 1.0f, 0.0f) +
                                    glm::normalize(glm::cross(city.Facing(), engine::kUp)) * 1.6f);
    enemy.GetComponent<engine::BoxCollider>()->SetSize(Vector3(0.4f));
    enemy.GetComponent<engine::BoxCollider>()->SetTrigger(true);
    SceneObject& stick = engine::CreateObject("Stick", &city.robot->GetTransform());
    stick.GetTransform().SetLocalPosition({0.0f, 1.0f, 1.2f});
    stick.GetTransform().SetLocalRotation(engine::IdentityRotation());
    auto& capsule = stick.AddComponent<engine::CapsuleCollider>();
    capsule.SetDirection(0);  // across the fighter, as the stick is held
    capsule.SetRadius(0.25f);
    // The capsule reaches 4 / 2 = 2 to each side, so it covers the enemy at 1.6, while its 0.25
    // radius around the middle alone would fall well short.
    capsule.SetHeight(4.0f);
    auto& volume = stick.AddComponent<game::PowerStick>();
    volume.capsuleCollider = &capsule;
    volume.isSimpleStickShot = shot.simple;
    volume.isRollStickShot = shot.roll;
    volume.SetEnabled(false);
    city.Frames(2);
    volume.SetEnabled(true);
    city.Frames(1);
    auto* body = enemy.GetComponent<engine::Rigidbody>();
    // A forward speed of exactly 0 is the table's mark for a shot that must not strike, so the
    // body has to stay kinematic.
    if (shot.forward == 0.0f) {
      EXPECT_TRUE(body->IsKinematic());
    } else {
      ASSERT_FALSE(body->IsKinematic()) << "the stick's end reached it";
      EXPECT_NEAR(glm::dot(body->Velocity(), city.Facing()), shot.forward, 2.0f);
      EXPECT_NEAR(body->Velocity().y, shot.up, 2.0f);
    }
    // The three shots share one Arena. A stick left behind would still be enabled and could strike
    // the next enemy, which is placed at the same spot.
    engine::Destroy(&stick);
    engine::Destroy(&enemy);
    city.Frames(1);
  }
}

// Uses the four number keys and then a direct call for the knee hit, with time between them for
// each power to play out.
TEST(Powers, EachRobotPowerReportsItsAbility) {
  Arena city;
  auto sink = std::make_shared<sdk::RecordingAnalyticsSink>();
  // The recording SDK is registered before a manager may be created below, so that the events end
  // up in the sink.
  city.Runtime().GetServices().Set<sdk::AnalyticsSdk>(
      std::make_shared<sdk::AnalyticsSdk>(sdk::AnalyticsSettings{}, sink, [] { return std::string("T"); }));
  if (game::AnalyticsManager::Instance() == nullptr) engine::CreateObject("Analytics").AddComponent<game::AnalyticsManager>();
  city.Frames(2);
  ASSERT_NE(game::AnalyticsManager::Instance(), nullptr);
  for (const char* key : {"1", "2", "3", "4"}) {
    city.PressKey(key);
    city.Simulate(3.0);
  }
  city.robot->TriggerSuperPower("SuperKneeHit");
  city.Simulate(1.5);
  const std::vector<std::string> expected = {"Ability_JumpAttack", "Ability_SpinAttack", "Ability_SuperFlyHit",
                                             "Ability_PickUp", "Ability_SuperKneeHit"};
  // The whole list is compared, so a missing, repeated, extra or misplaced design event fails the
  // test.
  EXPECT_EQ(sink->Events(sdk::AnalyticsRecord::Type::Design), expected);
}

// The guns count as turning from the key press, wait included. The checks at 0.4 s and 0.7 s fall
// on either side of the end at 0.1 + 0.5 = 0.6 s.
TEST(Powers, TheMKeySpinsTheArmGunsForHalfASecond) {
  Arena city;
  ASSERT_TRUE(city.robot->playerMiniGunRight);
  city.PressKey("M");
  EXPECT_TRUE(city.robot->MiniGunsTurning());
  city.Simulate(0.4);
  EXPECT_TRUE(city.robot->MiniGunsTurning());
  city.Simulate(0.3);
  EXPECT_FALSE(city.robot->MiniGunsTurning()) << "0.1 s of wait and 0.5 s of spin";
}

}  // namespace
