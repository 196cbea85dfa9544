/*
 * Checks how health is lost, regained and reported, from single parts up to groups, receivers,
 * rechargers and totals by type. Parts builds a scene of damageable parts and writes their events
 * into one log in the order they come. Tests act on a part and then call Take, which hands over
 * the log and empties it. A part's restored event comes almost 3 seconds after the restore itself,
 * so tests that compare logs first run 3 seconds and throw away what the first activation left.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/NumberFormat.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/vehicle_combat/damage/DamageReceiver.h"
#include "game/vehicle_combat/damage/Damageable.h"
#include "game/vehicle_combat/damage/Damageables.h"
#include "game/vehicle_combat/damage/Health.h"
#include "game/vehicle_combat/damage/HealthRecharger.h"
#include "tests/support/TestContext.h"

namespace {

using tarsk::kestrel::Damageable;
using tarsk::kestrel::DamageReceiver;
using Log = std::vector<std::string>;

// Damageable parts in a small scene, each with its events written down.
struct Parts {
  testing_support::TestContext ctx;
  std::vector<Damageable*> parts;
  Log log;

  // `extra` adds what follows the parts to the same scene.
  explicit Parts(int count, float health = 100.0f, const std::function<void(engine::Scene&, Parts&)>& extra = {}) {
    ctx.LoadScene([&](engine::Scene& s) {
      for (int i = 0; i < count; ++i) {
        auto& d = s.CreateObject("Part" + std::to_string(i)).AddComponent<Damageable>();
        d.healthCapacity = health;
        parts.push_back(&d);
      }
      // Runs while the scene is still loading but after the parts exist, so the extra objects can
      // point at them before anything starts.
      if (extra) extra(s, *this);
    });
    // The restored events of the first activation come late enough to reach these handlers
    // although they are subscribed after loading.
    for (Damageable* d : parts) Watch(*d);
  }
  void Watch(Damageable& d) {
    // The name is copied into each handler, so an entry does not depend on the part when it is
    // written.
    const std::string name = d.Name();
    d.onDamaged.Subscribe([this, name](float amount, engine::Vector3, const tarsk::kestrel::HealthModifierType*,
                                       engine::Transform*) { log.push_back(name + " damaged " + engine::FormatFloat(amount)); });
    d.onHealed.Subscribe([this, name](float amount, engine::Vector3, const tarsk::kestrel::HealthModifierType*,
                                      engine::Transform*) { log.push_back(name + " healed " + engine::FormatFloat(amount)); });
    d.onDestroyed.Subscribe([this, name] { log.push_back(name + " destroyed"); });
    d.onRestored.Subscribe([this, name] { log.push_back(name + " restored"); });
  }
  // Returns the log and leaves it empty, so each check sees just the events since the one before.
  Log Take() { return std::exchange(log, {}); }
};

TEST(Damageable, AHitPastZeroDestroysOnceAndLaterHitsDoNothing) {
  Parts arena(2, 20.0f);
  Damageable& part = *arena.parts[0];
  Damageable& shielded = *arena.parts[1];
  arena.ctx.Simulate(3.0);
  arena.Take();  // the restore of the first activation
  part.Damage(30.0f);
  EXPECT_FLOAT_EQ(part.CurrentHealth(), 0.0f);
  // The event reports the full 30 of the hit although only 20 could be taken, and it comes before
  // the destroyed event.
  EXPECT_EQ(arena.Take(), (Log{"Part0 damaged 30", "Part0 destroyed"}));
  EXPECT_FALSE(part.Owner().IsActiveSelf()) << "a destroyed part hides its object";
  part.Damage(5.0f);
  EXPECT_EQ(arena.Take(), Log{});

  // With the flag off a hit of 50 on 20 health changes nothing and is not reported either.
  shielded.isDamageable = false;
  shielded.Damage(50.0f);
  EXPECT_FLOAT_EQ(shielded.CurrentHealth(), 20.0f);
  EXPECT_EQ(arena.Take(), Log{});
}

TEST(Damageable, HealingRevivesOnlyWhenAllowedAndKeepsTheHealthItGives) {
  Parts arena(2);
  arena.ctx.Simulate(3.0);
  arena.Take();
  Damageable& locked = *arena.parts[0];
  Damageable& revivable = *arena.parts[1];
  revivable.canHealAfterDestroyed = true;
  // Exactly the full health is enough to destroy: 100 - 100 reaches zero without going past it.
  for (Damageable* d : arena.parts) d->Damage(100.0f);
  arena.Take();

  locked.Heal(15.0f);
  revivable.Heal(0.0f);
  EXPECT_TRUE(locked.Destroyed());
  EXPECT_TRUE(revivable.Destroyed()) << "a zero heal revives nothing";
  revivable.Heal(15.0f);
  EXPECT_FALSE(revivable.Destroyed());
  EXPECT_TRUE(revivable.Owner().IsActiveSelf());
  EXPECT_FLOAT_EQ(revivable.CurrentHealth(), 15.0f) << "showing the object again must not refill it";
  EXPECT_EQ(arena.Take(), Log{"Part1 healed 15"});

  // The restored event is due after 2.9 s, so 2.8 s must show nothing and 2.8 + 0.2 = 3.0 s must
  // show it once.
  arena.ctx.Simulate(2.8);
  EXPECT_EQ(arena.Take(), Log{});
  arena.ctx.Simulate(0.2);
  EXPECT_EQ(arena.Take(), Log{"Part1 restored"}) << "once, 2.9 s after the restore";
}

TEST(Damageable, ACollisionDamagesItsFirstContactsByImpactSpeed) {
  Parts arena(1);
  arena.ctx.Simulate(3.0);
  arena.Take();
  engine::Collision hit;
  hit.relativeVelocity = engine::Vector3(0.0f, 6.0f, 8.0f);  // 10 m/s
  // The contacts stay blank because only their number matters here. Two of them with the default
  // limit give one hit, and a limit of 2 gives two.
  hit.contacts.resize(2);
  arena.parts[0]->OnCollision(hit);
  // The speed is the square root of 36 + 64, which is 10, and it costs 25. All three hits together
  // take 75 of the 100, so the part survives to report each of them.
  EXPECT_EQ(arena.Take(), Log{"Part0 damaged 25"});
  arena.parts[0]->collisionContactsLimit = 2;
  arena.parts[0]->OnCollision(hit);
  EXPECT_EQ(arena.Take(), (Log{"Part0 damaged 25", "Part0 damaged 25"}));
}

TEST(Damageables, TheGroupFallsWithItsLastPartAndRisesWhenAllAreBack) {
  tarsk::kestrel::Damageables* group = nullptr;
  Parts arena(3, 100.0f, [&](engine::Scene& s, Parts& p) {
    group = &s.CreateObject("Group").AddComponent<tarsk::kestrel::Damageables>();
    for (Damageable* d : p.parts) group->damageables.emplace_back(d);
  });
  testing_support::TestContext& ctx = arena.ctx;
  ctx.Simulate(3.0);
  Log groupLog;
  group->onDestroyed.Subscribe([&] { groupLog.push_back("group destroyed"); });
  group->onRestored.Subscribe([&] { groupLog.push_back("group restored"); });
  arena.parts[0]->Damage(100.0f);
  // A part destroyed directly counts towards the group just like one that lost its health.
  arena.parts[1]->Destroy();
  EXPECT_EQ(groupLog, Log{});
  arena.parts[2]->Damage(100.0f);
  EXPECT_EQ(groupLog, Log{"group destroyed"});
  group->Restore();
  // The parts are full again straight after the call, while the events that announce it follow
  // within the next 3 seconds.
  for (Damageable* d : arena.parts) EXPECT_FLOAT_EQ(d->CurrentHealth(), 100.0f);
  ctx.Simulate(3.0);
  EXPECT_EQ(groupLog, (Log{"group destroyed", "group restored", "group restored", "group restored"}))
      << "each part's restored event finds none destroyed";
}

TEST(DamageReceiver, PassesHitsOnAndSwitchesItsCollidersWithThePart) {
  testing_support::TestContext ctx;
  Damageable* part = nullptr;
  DamageReceiver* receiver = nullptr;
  engine::BoxCollider* box = nullptr;
  ctx.LoadScene([&](engine::Scene& s) {
    auto& body = s.CreateObject("Body");
    part = &body.AddComponent<Damageable>();
    // Keeps the body active when it is destroyed. The plate hangs below it, so otherwise it would
    // be hidden too and the collider switch could not be seen by itself.
    part->disableObjectOnDestroyed = false;
    auto& plate = s.CreateObject("Plate", &body.GetTransform());
    box = &plate.AddComponent<engine::BoxCollider>();
    receiver = &plate.AddComponent<DamageReceiver>();
    receiver->damageable = part;
  });
  ASSERT_EQ(receiver->Colliders().size(), 1u);
  EXPECT_EQ(receiver->RootTransform(), &part->GetTransform()) << "without a body the root is the hierarchy's top";
  EXPECT_EQ(receiver->GetHealthType(), part->GetHealthType());
  // 100 - 40 + 10 leaves 70, so the later hit of 70 brings the part to exactly zero.
  receiver->Damage(40.0f, engine::Vector3(1.0f), nullptr, nullptr);
  receiver->Heal(10.0f);
  EXPECT_FLOAT_EQ(part->CurrentHealth(), 70.0f);
  receiver->Damage(70.0f);
  EXPECT_FALSE(box->IsEnabled());
  // The part is back at once, but its colliders wait for the delayed restored event, hence the 3
  // seconds.
  part->Restore(true);
  ctx.Simulate(3.0);
  EXPECT_TRUE(box->IsEnabled()) << "back with the part's restored event";
}

TEST(HealthRecharger, RechargesAfterThePauseAndRestoresAfterTheDelay) {
  Parts arena(1, 100.0f, [](engine::Scene& s, Parts& p) {
    auto& recharger = s.CreateObject("Recharger").AddComponent<tarsk::kestrel::HealthRecharger>();
    recharger.damageable = p.parts[0];
    recharger.healthRechargeRate = 10.0f;
    recharger.restoreDelay = 1.0f;
  });
  Damageable& part = *arena.parts[0];
  part.Damage(50.0f);
  // Two steps of 1.5 s lie on either side of the 2 s pause. The second ends 1 s into recharging,
  // so 50 + 10 * 1 = 60.
  arena.ctx.Simulate(1.5);
  EXPECT_FLOAT_EQ(part.CurrentHealth(), 50.0f) << "waits 2 s after a hit";
  arena.ctx.Simulate(1.5);
  EXPECT_NEAR(part.CurrentHealth(), 60.0f, 0.5f) << "10 a second from 2 s after the hit";
  part.Damage(100.0f);
  // The delay of 1 s is caught between 0.9 s and 1.1 s after the destruction.
  arena.ctx.Simulate(0.9);
  EXPECT_TRUE(part.Destroyed());
  arena.ctx.Simulate(0.2);
  EXPECT_FALSE(part.Destroyed()) << "restored 1 s after its destruction";
  // Recharging has not begun either, as just 1.1 s of the 2 s pause since the last hit have gone
  // by.
  EXPECT_FLOAT_EQ(part.CurrentHealth(), 0.0f) << "not refilled at once by default";
}

TEST(Health, TotalsByTypeAndFractionsStayFiniteWithoutCapacity) {
  testing_support::TestContext ctx;
  // Types are told apart by address, so two blank ones are enough. No part is given the shield
  // type.
  tarsk::kestrel::HealthType armour, shield;
  tarsk::kestrel::Health* health = nullptr;
  Damageable* torso = nullptr;
  ctx.LoadScene([&](engine::Scene& s) {
    auto& mech = s.CreateObject("Mech");
    health = &mech.AddComponent<tarsk::kestrel::Health>();
    for (const char* name : {"Torso", "Leg"}) {
      auto& d = s.CreateObject(name, &mech.GetTransform()).AddComponent<Damageable>();
      d.healthType = &armour;
      if (torso == nullptr) torso = &d;
    }
  });
  torso->Damage(50.0f);
  EXPECT_FLOAT_EQ(health->GetMaxHealthByType(&armour), 200.0f);
  // One part has 50 and the other 100, so 150 of 200 is 0.75.
  EXPECT_FLOAT_EQ(health->GetCurrentHealthFractionByType(&armour), 0.75f);
  // With no part of this type both totals are 0, and the fraction has to come out as 0 and not as
  // the result of 0 / 0.
  EXPECT_FLOAT_EQ(health->GetCurrentHealthFractionByType(&shield), 0.0f);
  // The part still has 50 health, so a fraction taken against a starting health of 0 would be
  // infinite without a guard.
  torso->startingHealth = 0.0f;
  EXPECT_FLOAT_EQ(torso->CurrentHealthFraction(), 0.0f);
  health->ResetHealth();
  // The reset fills up to the capacity: the total is 200 although the torso's starting health is
  // now 0.
  EXPECT_FLOAT_EQ(health->GetCurrentHealthByType(&armour), 200.0f);
}

}  // namespace
