/*
 * Puts damage receivers into a running city and checks what one death sets off: the kill and car
 * totals, the coins, the achievement counters, the effect or wreck, and the fate of the object.
 * Receiver builds and starts an object, Enemy configures it as a foe, and Survival supplies the
 * city and short ways to read the totals. Damage and knock-over forces arrive by message or by
 * direct call. Totals are read before the hit and compared afterwards, because they live in the
 * city or in a shared data object and need not start at zero.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/messaging/Messages.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "game/Messages.h"
#include "game/combat/AIContoller.h"
#include "game/combat/CreateAI.h"
#include "game/combat/DamageManager.h"
#include "game/combat/DestroySceneObject.h"
#include "game/shell/DataHandler.h"
#include "kits/car_physics/CarController.h"
#include "kits/traffic/AIVehicle.h"
#include "tests/game/session/CityWorld.h"

using engine::SceneObject;
using game::DamageManager;
using game::DamagePack;
using game::EnemyType;
using game::playerstate;
using session_testing::CityWorld;

namespace {

const engine::Vector3 kAt(20.0f, 0.0f, 2.0f);  // on the cross street, clear of buildings

// Returns a reference to the live data, so a test that needs the earlier values has to copy them
// first.
game::DATA& Counters() { return game::SingeltonBase<game::DataHandler>::Instance()->inGameData; }

// A receiver on a fresh object of the city, configured as the scene would and started.
DamageManager& Receiver(CityWorld& city, const std::string& name, const std::function<void(DamageManager&)>& configure) {
  // The fields are set after the component is added but before the first frame runs, so the
  // receiver starts with its role and hit points in place. The place is set before configure,
  // which lets a caller move the object, as the knocked-over car does.
  SceneObject& o = engine::CreateObject(name);
  o.GetTransform().SetPosition(kAt);
  configure(o.AddComponent<DamageManager>());
  city.Frames(1);
  return *o.GetComponent<DamageManager>();
}

DamageManager& Enemy(CityWorld& city, EnemyType type, float hp = 100.0f, bool pooled = false) {
  return Receiver(city, "TestEnemy", [&](DamageManager& r) {
    r.isEnemy = true;
    r._enemyType = type;
    r.Effect = {{type == EnemyType::Winter_Enemy ? "WinterEnemyExplosion" : "EnemyExplosion"}};
    r.HP = hp;
    // Only the fact that objPool is set matters here, so a bare component on the enemy itself
    // serves as the pool.
    if (pooled) r.objPool = &r.Owner().AddComponent<engine::Component>();
  });
}

// Survival by default: kills never end the level, so they can be counted freely.
struct Survival : CityWorld {
  explicit Survival(int mode = 1) : CityWorld({mode, 0}) { Land(); }
  int Cash() const { return Int("CashEarned", 500); }
  int Kills() { return Main().totalRobotsKilled; }
};

// Each type runs in a city of its own, so the effect and totals of the first case cannot leak into
// the second. Handles are used for the enemy and the burst because a handle reads as false once
// its object is destroyed, where a plain pointer would dangle.
TEST(DamageReceivers, ABigHitKillsAnEnemyOnceForItsPoints) {
  struct Case {
    EnemyType type;
    int coins;
    const char* effect;
    bool effectStays;
  };
  for (Case c : {Case{EnemyType::Summer_Enemy, 100, "EnemyExplosion(Clone)", false},
                 Case{EnemyType::Winter_Enemy, 200, "WinterEnemyExplosion(Clone)", true}}) {
    SCOPED_TRACE(c.coins);
    Survival city;
    DamageManager& enemy = Enemy(city, c.type);
    engine::Handle<SceneObject> object = &enemy.Owner();
    // Read before the hit; the checks below are differences, such as cash + 100 for a summer enemy
    // and cash + 200 for a winter one.
    const int cash = city.Cash(), kills = city.Kills(), counter = Counters().Kill30Enemies;
    engine::SendMessage(enemy.Owner(), game::messages::ApplyDamage, DamagePack{500, {}});
    EXPECT_EQ(city.Kills(), kills + 1);
    EXPECT_EQ(city.Cash(), cash + c.coins);
    EXPECT_EQ(Counters().Kill30Enemies, counter + 1);
    EXPECT_FALSE(object) << "destroyed at once";
    SceneObject* effect = engine::FindObject(c.effect);
    ASSERT_NE(effect, nullptr);
    EXPECT_FLOAT_EQ(effect->GetTransform().Position().y, kAt.y + 3.0f);
    engine::Handle<SceneObject> burst = effect;
    // After 2.5 s the summer burst has gone while the winter one remains, and the kill has still
    // been counted once.
    city.Simulate(2.5);
    EXPECT_EQ(static_cast<bool>(burst), c.effectStays);
    EXPECT_EQ(city.Kills(), kills + 1);
  }
}

// The clock starts at the force: 0.5 + 0.5 = 1.0 s to the shot, 3.8 s with no further kill, 4.2 s
// with the enemy dead. The shot case shows that the delayed death adds no second kill when a hit
// has already killed the enemy.
TEST(DamageReceivers, AKnockedOverEnemyDiesFourSecondsLaterAndReportsOnce) {
  for (bool shot : {false, true}) {
    SCOPED_TRACE(shot ? "shot after a second" : "left alone");
    Survival city;
    DamageManager& enemy = Enemy(city, EnemyType::Summer_Enemy);
    enemy.Owner().GetTransform().SetPosition(kAt + engine::Vector3(0.0f, 0.6f, 0.0f));  // standing on the street
    enemy.Owner().AddComponent<engine::BoxCollider>();
    auto& body = enemy.Owner().AddComponent<engine::Rigidbody>();
    // Starts kinematic, so the check after the force proves that the knock-over itself hands the
    // body to physics.
    body.SetKinematic(true);
    body.SetMass(80.0f);
    city.Frames(1);
    engine::Handle<SceneObject> object = &enemy.Owner();
    const int kills = city.Kills();
    engine::SendMessage(enemy.Owner(), game::messages::ApplyForce, engine::Vector3(0.0f, 6.0f, 4.0f));
    EXPECT_FALSE(body.IsKinematic());
    city.Simulate(0.5);
    // The body began 0.6 m above kAt, so it must have risen more than 0.9 m after half a second.
    EXPECT_GT(body.GetTransform().Position().y, kAt.y + 1.5f) << "flung";
    city.Simulate(0.5);
    if (shot) enemy.ApplyDamage(DamagePack{500, {}});
    EXPECT_EQ(city.Kills(), kills + (shot ? 1 : 0));
    // The hit points are read only when no shot was fired, since a shot enemy has been destroyed
    // together with its receiver.
    if (!shot) {
      EXPECT_FLOAT_EQ(enemy.HP, 100.0f) << "a knock-over takes no hit points";
    }
    city.Simulate(2.8);
    EXPECT_EQ(city.Kills(), kills + (shot ? 1 : 0));
    city.Simulate(0.4);
    EXPECT_EQ(city.Kills(), kills + 1);
    EXPECT_FALSE(object);
  }
}

// The force must switch off both the traffic driver and the car controller at once. The wreck is
// then bracketed in time: none counted at 3.9 s, one at 4.1 s.
TEST(DamageReceivers, AKnockedOverTrafficCarIsNoLongerDrivenAndIsWreckedFourSecondsLater) {
  Survival city;
  DamageManager& car = Receiver(city, "TestCar", [](DamageManager& r) {
    r.isTrafficCar = true;
    r.destroyedCar = {"CarWreck"};
    // Overrides the place given by Receiver. The box is 1.2 m high, so a centre at 0.7 m leaves
    // its underside 0.1 m above the street.
    r.GetTransform().SetPosition(kAt + engine::Vector3(0.0f, 0.7f, 0.0f));
    r.Owner().AddComponent<engine::BoxCollider>().SetSize({1.8f, 1.2f, 4.0f});
    r.Owner().AddComponent<engine::Rigidbody>().SetKinematic(true);
    r.Owner().AddComponent<kits::CarController>();
    r.Owner().AddComponent<kits::AIVehicle>();
  });
  city.Frames(2);
  const int cars = city.Main().totalCarsDestroyed;
  engine::SendMessage(car.Owner(), game::messages::ApplyForce, engine::Vector3(0.0f, 5.0f, 0.0f));
  EXPECT_FALSE(car.Owner().GetComponent<kits::AIVehicle>()->IsEnabled());
  EXPECT_FALSE(car.Owner().GetComponent<kits::CarController>()->IsEnabled());
  city.Simulate(3.9);
  EXPECT_EQ(city.Main().totalCarsDestroyed, cars);
  city.Simulate(0.2);
  EXPECT_EQ(city.Main().totalCarsDestroyed, cars + 1);
  EXPECT_NE(engine::FindObject("CarWreck(Clone)"), nullptr);
}

TEST(DamageReceivers, KillsCountTowardTheFormsAchievements) {
  struct Case {
    playerstate form;
    int octopus, jet;
  };
  for (Case c : {Case{playerstate::robot, 0, 0}, Case{playerstate::octopus, 1, 0}, Case{playerstate::dragon, 0, 1}}) {
    SCOPED_TRACE(static_cast<int>(c.form));
    Survival city;
    // A copy, not a reference: the kill changes the live counters, and a reference would change
    // along with them.
    const game::DATA before = Counters();
    city.Main().currentState = c.form;
    // Exactly the 100 hit points of the enemy, so reaching 0 is already a kill.
    Enemy(city, EnemyType::Summer_Enemy).ApplyDamage(100);
    EXPECT_EQ(Counters().Kill30Enemies, before.Kill30Enemies + 1);
    EXPECT_EQ(Counters().OctopusKill30Enemies, before.OctopusKill30Enemies + c.octopus);
    EXPECT_EQ(Counters().JetKills20, before.JetKills20 + c.jet);
  }
}

// Damage adds up: 60 leaves 40, and the next 40 brings the receiver to 0 and kills it. The wreck
// is still there 2.3 s later and gone by 2.7 s.
TEST(DamageReceivers, ATrafficCarLeavesAWreckForTwoAndAHalfSeconds) {
  Survival city;
  DamageManager& car = Receiver(city, "TestCar", [](DamageManager& r) {
    r.isTrafficCar = true;
    r.destroyedCar = {"CarWreck"};
  });
  engine::Handle<SceneObject> object = &car.Owner();
  const int cars = city.Main().totalCarsDestroyed, counter = Counters().DestroyTrafficCars;
  car.ApplyDamage(60);
  EXPECT_TRUE(object) << "60 of 100 is not a kill";
  car.ApplyDamage(40);
  EXPECT_EQ(city.Main().totalCarsDestroyed, cars + 1);
  EXPECT_EQ(Counters().DestroyTrafficCars, counter + 1);
  EXPECT_FALSE(object);
  engine::Handle<SceneObject> wreck = engine::FindObject("CarWreck(Clone)");
  ASSERT_TRUE(wreck);
  EXPECT_FLOAT_EQ(wreck->GetTransform().Position().y, kAt.y + 0.2f);
  city.Simulate(2.3);
  EXPECT_TRUE(wreck);
  city.Simulate(0.4);
  EXPECT_FALSE(wreck);
}

// The two frames after the death give a pending destroy time to act, so a handle that still holds
// shows that the object was only switched off. Activating it clears isDead at once, with no frame
// in between.
TEST(DamageReceivers, APooledEnemyGoesBackToItsPoolAndReturnsWithFullHitPoints) {
  Survival city;
  DamageManager& enemy = Enemy(city, EnemyType::Summer_Enemy, 80.0f, true);
  SceneObject& object = enemy.Owner();
  engine::Handle<SceneObject> handle = &object;
  const int kills = city.Kills();
  enemy.ApplyDamage(500);
  city.Frames(2);
  ASSERT_TRUE(handle) << "never destroyed by its death";
  EXPECT_FALSE(object.IsActiveSelf());
  EXPECT_EQ(city.Kills(), kills + 1);
  object.SetActive(true);
  EXPECT_FALSE(enemy.isDead);
  // 79 of the restored 80 leaves 1, and the next point kills. Together the two hits show that
  // exactly the configured 80 came back.
  enemy.ApplyDamage(79);
  EXPECT_EQ(city.Kills(), kills + 1) << "back with its hit points";
  enemy.ApplyDamage(1);
  EXPECT_EQ(city.Kills(), kills + 2) << "and its death is reported again";
}

// The prop sets no role and starts at 0. The first 5 points are taken because 0 is not below zero;
// the second hit finds -5 and changes nothing.
TEST(DamageReceivers, HitPointsBelowZeroIgnoreDamageAndOtherObjectsStay) {
  Survival city;
  DamageManager& prop = Receiver(city, "TestProp", [](DamageManager& r) { r.HP = 0.0f; });
  prop.ApplyDamage(5);
  EXPECT_FLOAT_EQ(prop.HP, -5.0f) << "exactly 0 still takes damage";
  prop.ApplyDamage(DamagePack{5, {}});
  EXPECT_FLOAT_EQ(prop.HP, -5.0f);
  city.Frames(1);
  EXPECT_TRUE(prop.Owner().IsActiveInHierarchy()) << "no role: left in place";
}

TEST(DamageReceivers, KilledSpawnerEnemiesPayTheirSceneAndLeaveTheLiveCountOnce) {
  struct Case {
    int mode;
    int coins;
  };
  for (Case c : {Case{1, 100}, Case{4, 200}}) {  // the city's enemies, and winter's
    SCOPED_TRACE(c.mode);
    Survival city(c.mode);
    game::CreateAI& spawner = *city.Main().AiCreateScript;
    spawner.createHumans = true;
    game::AIContoller& traffic = *game::AIContoller::manager;
    // With room for one enemy the live count can only go between 0 and 1, which makes a double
    // removal plain to see.
    traffic.maxHumans = 1;
    // The enemies on foot: the laser car (last) keeps its own hit points.
    traffic.humansTemplates.resize(3);
    traffic.dummyTemplates.resize(3);
    spawner.SetEnabled(true);
    // A tick can miss (its point 100 m out has no walkable surface near): a few ticks.
    auto spawned = [&] {
      // Waits one spawn interval at a time and stops at the first enemy, for at most 30 intervals.
      for (int tick = 0; tick < 30 && traffic.currentHumans == 0; ++tick) city.Simulate(spawner.enemyInstantiateTime);
      return traffic.currentHumans;
    };
    ASSERT_EQ(spawned(), 1);
    DamageManager* enemy = nullptr;
    for (DamageManager* d : engine::Registered<DamageManager>()) {
      const auto* despawn = d->Owner().GetComponent<game::DestroySceneObject>();
      if (d->isEnemy && despawn != nullptr && despawn->human) enemy = d;  // not a dragon
    }
    ASSERT_NE(enemy, nullptr);
    const int kills = city.Kills(), cash = city.Cash();
    enemy->ApplyDamage(100);
    enemy->Dead();  // a second death in the same frame, before the object goes
    city.Frames(1);
    EXPECT_EQ(city.Kills(), kills + 1);
    EXPECT_EQ(city.Cash(), cash + c.coins);
    // A removal counted twice would give -1 here, and spawned() below would then return at once,
    // since it waits only while the count is 0.
    EXPECT_EQ(traffic.currentHumans, 0);
    EXPECT_EQ(spawned(), 1) << "spawning resumes";
  }
}

}  // namespace
