/*
 * Checks how a gun turret picks a target, turns to it and cycles its firing stages. The fixture
 * arms a turret of the red team with a range of 100, and tests place trackables of either team, or
 * none, around it. The turret acts as frames are stepped: it chooses a target, swings toward it
 * and starts or stops the trigger on its own mount. Tests therefore change the scene, step the
 * arena and read the turret's public state.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/vehicle_combat/radar/Team.h"
#include "game/vehicle_combat/radar/Trackable.h"
#include "game/vehicle_combat/weapons/GunTurret.h"
#include "game/vehicle_combat/weapons/Triggerable.h"
#include "game/vehicle_combat/weapons/Weapon.h"
#include "tests/game/vehicle_combat/KitArena.h"

using tarsk::kestrel::GunTurret;
using tarsk::kestrel::radar::Team;
using tarsk::kestrel::radar::Trackable;
using Stage = GunTurret::FiringStage;

namespace {

struct TurretArena {
  kit_arena::Arena arena;
  Team red, blue;
  GunTurret* turret = nullptr;
  tarsk::kestrel::Triggerable* trigger = nullptr;

  TurretArena() {
    // Hostility is set both ways, and the teams are held by address, so the fixture must not be
    // copied or moved.
    red.hostileTeams = {&blue};
    blue.hostileTeams = {&red};
    engine::SceneObject& mount = arena.Object("turret", {0, 0, 0});
    // Keeps the turret from waking before its trigger, weapon, team and range are set.
    mount.SetActive(false);
    trigger = &mount.AddComponent<tarsk::kestrel::Triggerable>();
    mount.AddComponent<tarsk::kestrel::Weapon>();
    turret = &mount.AddComponent<GunTurret>();
    turret->team = &red;
    turret->acquisitionRange = 100.0f;
    mount.SetActive(true);
  }
  Trackable& Place(const std::string& name, const engine::Vector3& at, const Team* team) {
    auto& t = arena.Object(name, at).AddComponent<Trackable>();
    t.team = team;
    return t;
  }
};

}  // namespace

TEST(KitTurret, AcquiresTheNearestFoeInRangeAndNeverAFriend) {
  TurretArena a;
  a.Place("friend", {0, 0, 5}, &a.red);
  a.Place("neutral", {0, 0, 8}, nullptr);
  Trackable& far = a.Place("far foe", {30, 0, 0}, &a.blue);
  Trackable& near = a.Place("near foe", {0, 0, -20}, &a.blue);
  a.Place("foe out of range", {0, 0, 150}, &a.blue);
  a.arena.ctx.StepFrames(2);
  // The friend at 5 and the neutral at 8 are closer but must be ignored. The foe at 20 wins
  // although it stands behind the turret, so facing plays no part.
  EXPECT_EQ(a.turret->target.Get(), &near);

  near.GetTransform().SetPosition({0, 0, -120});  // leaves the range
  a.arena.ctx.StepFrames(1);
  EXPECT_EQ(a.turret->target.Get(), &far);

  far.SetActivation(false);
  a.arena.ctx.StepFrames(1);
  EXPECT_EQ(a.turret->target.Get(), nullptr) << "only friends and out-of-range foes are left";
}

TEST(KitTurret, TurnsTowardItsTarget) {
  TurretArena a;
  a.Place("foe", {50, 0, 0}, &a.blue);
  // The turn takes 0.75 s, which leaves more than a second to settle.
  a.arena.ctx.Simulate(2.0);  // 90 degrees at 120 a second
  EXPECT_LT(a.turret->firingAngle, 1.0f);
  EXPECT_GT(a.turret->GetTransform().Forward().x, 0.99f);
}

TEST(KitTurret, AGunTurretWithATargetCyclesAcquiringFiringAndStandby) {
  // Acquiring and firing last a random time, so a fixed seed keeps the run repeatable.
  engine::Random::Seed(7);
  TurretArena a;
  a.Place("foe", {0, 0, 50}, &a.blue);
  struct Spell {
    Stage stage;
    double start;
  };
  std::vector<Spell> spells;
  // Twelve seconds hold about two cycles even when each of the three stages takes its longest, 2
  // s.
  for (int frame = 0; frame < 60 * 12; ++frame) {
    a.arena.ctx.StepFrames(1);
    // Only a change of stage opens a new entry, and the trigger is compared at that moment: held
    // in Firing, released otherwise.
    if (spells.empty() || spells.back().stage != a.turret->firingStage) {
      spells.push_back({a.turret->firingStage, a.turret->stageStartTime});
      EXPECT_EQ(a.trigger->triggering, a.turret->firingStage == Stage::Firing);
    }
  }
  ASSERT_GE(spells.size(), 5u);
  ASSERT_EQ(spells[0].stage, Stage::Acquiring);
  // The last spell is still running and has no end, so the loop stops one short of it.
  for (std::size_t i = 0; i + 1 < spells.size(); ++i) {
    const double length = spells[i + 1].start - spells[i].start;
    const Stage next = spells[i + 1].stage;
    switch (spells[i].stage) {
      case Stage::Acquiring:
        EXPECT_EQ(next, Stage::Firing);
        EXPECT_GE(length, 0.5);
        // A stage ends on a frame, so up to two frames are allowed beyond its longest time.
        EXPECT_LE(length, 2.0 + 1.0 / 30);
        break;
      case Stage::Firing:
        EXPECT_EQ(next, Stage::Standby);
        EXPECT_GE(length, 1.0);
        EXPECT_LE(length, 2.0 + 1.0 / 30);
        break;
      case Stage::Standby:
        EXPECT_EQ(next, Stage::Acquiring);
        EXPECT_NEAR(length, 2.0, 1.0 / 30);
        break;
      case Stage::None:
        ADD_FAILURE() << "a turret with a target never rests";
        break;
    }
  }
}
