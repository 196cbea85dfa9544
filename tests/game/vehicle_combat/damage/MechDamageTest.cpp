/*
 * Plays out the damage of a whole mech: a shield that takes shots before the armour, legs whose
 * loss slows it, the change into a wreck and back, and the flash on the pilot's screen. MechArena
 * builds the mech with all of this attached. Shoot sends a ray through physics and damages what it
 * meets first, whereas some tests damage a part directly and so get past the shield. Effects drawn
 * over time need stepped frames. The last test uses its own small scene for agents that die with
 * their vehicles.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/vehicle_combat/GameAgent.h"
#include "game/vehicle_combat/Vehicle.h"
#include "game/vehicle_combat/damage/DamageReceiver.h"
#include "game/vehicle_combat/damage/Damageable.h"
#include "game/vehicle_combat/damage/Health.h"
#include "game/vehicle_combat/damage/HitEffectImageController.h"
#include "game/vehicle_combat/damage/IMovementModifiable.h"
#include "game/vehicle_combat/damage/KqdEnergyShieldController.h"
#include "game/vehicle_combat/damage/MechDestructionManager.h"
#include "tests/support/TestContext.h"

namespace {

using engine::SceneObject;
using engine::Vector3;
using tarsk::kestrel::Damageable;
using tarsk::kestrel::DamageReceiver;

// Stands in for the mech's character controller: remembers the speed factor it was given.
class Mover : public engine::Component, public tarsk::kestrel::IMovementModifiable {
 public:
  void SetMovementModifier(float modifier) override { modifier_ = modifier; }
  // Public so that tests can read the last factor. It starts at 1, full speed.
  float modifier_ = 1.0f;
};

// A mech on the arena floor: a torso plate and two legs behind a shield bubble, each part
// hit through the receiver on its collider, as weapons do.
struct MechArena {
  testing_support::TestContext ctx;
  tarsk::kestrel::HealthType armour, shieldHealth;
  SceneObject* mech = nullptr;
  tarsk::kestrel::Vehicle* vehicle = nullptr;
  Damageable *shield = nullptr, *torso = nullptr, *leftLeg = nullptr, *rightLeg = nullptr;
  tarsk::kestrel::KqdEnergyShieldController* glow = nullptr;
  tarsk::kestrel::HitEffectImageController* flash = nullptr;
  engine::Image* flashImage = nullptr;
  game::MechDestructionManager* wreck = nullptr;
  Mover* mover = nullptr;
  engine::CapsuleCollider* capsule = nullptr;

  MechArena() {
    // Not grey, and with unequal channels, so the flash test can tell from red 1.0 and green 0.5
    // whose colour is shown.
    armour.m_Color = {1.0f, 0.5f, 0.0f, 1.0f};
    ctx.LoadScene([&](engine::Scene& s) {
      mech = &s.CreateObject("Mech");
      auto& body = mech->AddComponent<engine::Rigidbody>();
      // Nothing holds the mech up, so the body must not be moved by gravity or hits.
      body.SetKinematic(true);
      vehicle = &mech->AddComponent<tarsk::kestrel::Vehicle>();
      mech->AddComponent<tarsk::kestrel::Health>();
      mover = &mech->AddComponent<Mover>();
      capsule = &mech->AddComponent<engine::CapsuleCollider>();
      torso = &Part(s, "Torso", Vector3(0.0f, 1.0f, 0.0f), &armour);
      leftLeg = &Part(s, "LeftLeg", Vector3(-0.6f, -1.0f, 0.0f), &armour);
      rightLeg = &Part(s, "RightLeg", Vector3(0.6f, -1.0f, 0.0f), &armour);

      auto& bubble = s.CreateObject("Shield", &mech->GetTransform());
      shield = &bubble.AddComponent<Damageable>();
      shield->healthType = &shieldHealth;
      // Lasts for two shots of 20 and breaks on the third: 50, 30, 10, 0.
      shield->healthCapacity = 50.0f;
      shield->startingHealth = 50.0f;
      // Wide enough to hold the torso and both legs. At the torso's height of 1 a shot meets the
      // sphere 2.8 m in front of the centre and the torso box only at 0.5 m.
      bubble.AddComponent<engine::SphereCollider>().SetRadius(3.0f);
      bubble.GetComponent<engine::SphereCollider>()->SetTrigger(true);
      bubble.AddComponent<DamageReceiver>().damageable = shield;
      bubble.AddComponent<engine::MeshRenderer>(engine::PrimitiveMesh::Sphere);
      glow = &bubble.AddComponent<tarsk::kestrel::KqdEnergyShieldController>();
      glow->detectCollisions = false;

      wreck = &mech->AddComponent<game::MechDestructionManager>();
      wreck->characterController = mover;
      wreck->capsuleCollider = capsule;
      // The losses are subtracted from full speed: one leg leaves 1 - 0.5 = 0.5 and both leave 0,
      // where multiplying would leave 0.25.
      wreck->damageableMovementModifiers = {{leftLeg, 0.5f}, {rightLeg, 0.5f}};

      auto& hud = s.CreateObject("Hud", &mech->GetTransform());
      flashImage = &hud.AddComponent<engine::Image>();
      flash = &mech->AddComponent<tarsk::kestrel::HitEffectImageController>();
      flash->hitEffectImage = flashImage;
    });
  }

  Damageable& Part(engine::Scene& s, const char* name, const Vector3& at, const tarsk::kestrel::HealthType* type) {
    auto& o = s.CreateObject(name, &mech->GetTransform());
    o.GetTransform().SetLocalPosition(at);
    auto& d = o.AddComponent<Damageable>();
    d.healthType = type;
    o.AddComponent<engine::BoxCollider>().SetSize(Vector3(1.0f));
    o.AddComponent<DamageReceiver>().damageable = &d;
    return d;
  }

  // A shot down the z axis at height y: the first collider on the ray takes the damage.
  std::string Shoot(float y, float damage) {
    engine::RaycastHit hit;
    // Triggers are asked for explicitly, as the shield is one, and so are the parts of a living
    // mech.
    if (!engine::Physics::Raycast(Vector3(0.0f, y, -20.0f), Vector3(0.0f, 0.0f, 1.0f), hit, 40.0f,
                                  engine::LayerMasks::kDefaultRaycast, engine::QueryTriggers::Collide)) {
      return "miss";
    }
    // The receiver is looked up on the object of the collider itself, so a hit on a collider
    // without one is reported by text and hurts nothing.
    auto* receiver = hit.collider->Owner().GetComponent<DamageReceiver>();
    if (receiver == nullptr) return "no receiver";
    receiver->Damage(damage, hit.point, nullptr, receiver->RootTransform());
    return hit.collider->Owner().Name();
  }
};

TEST(EnergyShield, AbsorbsHitsUntilEmptyAndThenTheTorsoTakesThem) {
  MechArena arena;
  arena.ctx.StepFrames(1);
  EXPECT_EQ(arena.Shoot(1.0f, 20.0f), "Shield");
  EXPECT_FLOAT_EQ(arena.shield->CurrentHealth(), 30.0f);
  float lit = 0.0f;
  // A slot with a black colour is free, so the brightest slot tells whether any spot is lit.
  for (const auto& slot : arena.glow->effectInstances) lit = std::max(lit, glm::length(slot.color));
  EXPECT_GT(lit, 0.0f) << "the hit lights a spot on the shield";
  // The spots must be gone after this time, which the loop below checks slot by slot since each
  // has to be free for later hits.
  arena.ctx.Simulate(1.1);
  for (const auto& slot : arena.glow->effectInstances) EXPECT_EQ(glm::length(slot.color), 0.0f) << "faded, free again";

  EXPECT_EQ(arena.Shoot(1.0f, 20.0f), "Shield");
  // The second of these shots finds 10 left and deals 20. The other 10 are lost, as the torso
  // check shows.
  EXPECT_EQ(arena.Shoot(1.0f, 20.0f), "Shield");
  EXPECT_TRUE(arena.shield->Destroyed());
  EXPECT_FLOAT_EQ(arena.torso->CurrentHealth(), 100.0f) << "what the shield could not hold is not passed on";
  // The destroyed shield hides its object, so the same ray now reaches the torso behind it.
  EXPECT_EQ(arena.Shoot(1.0f, 20.0f), "Torso");
  EXPECT_FLOAT_EQ(arena.torso->CurrentHealth(), 80.0f);
}

TEST(MechDestruction, LostLegsStopTheMechAndARestoredMechWalksAgain) {
  MechArena arena;
  arena.ctx.StepFrames(1);
  arena.leftLeg->Damage(100.0f);
  EXPECT_FLOAT_EQ(arena.mover->modifier_, 0.5f);
  arena.rightLeg->Damage(100.0f);
  EXPECT_FLOAT_EQ(arena.mover->modifier_, 0.0f);

  arena.vehicle->Destroy();
  EXPECT_TRUE(arena.wreck->destroyed);
  EXPECT_FALSE(arena.capsule->IsEnabled());
  // In a living mech the parts are triggers and the capsule is solid. A wreck turns this round,
  // with the capsule switched off and the parts solid.
  EXPECT_FALSE(arena.torso->Owner().GetComponent<engine::BoxCollider>()->IsTrigger()) << "the wreck's parts are solid";

  arena.vehicle->Restore();
  EXPECT_FALSE(arena.wreck->destroyed);
  EXPECT_TRUE(arena.capsule->IsEnabled());
  EXPECT_FALSE(arena.capsule->IsTrigger()) << "the capsule carries the mech, so it stays solid";
  // Both halves of the change have to be undone: parts that stayed solid would share their space
  // with the capsule again in use.
  EXPECT_TRUE(arena.torso->Owner().GetComponent<engine::BoxCollider>()->IsTrigger());
  EXPECT_FLOAT_EQ(arena.mover->modifier_, 1.0f);
  EXPECT_FALSE(arena.leftLeg->Destroyed()) << "the vehicle's restore refills its health";
}

TEST(HitFlash, OverlappingFlashesShowTheStrongerFadingValueInTheLatestColour) {
  MechArena arena;
  arena.ctx.StepFrames(1);
  arena.torso->Damage(300.0f);  // the full flash in the armour colour
  arena.ctx.StepFrames(1);
  // The flash has already run for a frame, 1/60 of its 0.75 s or about 0.022, so the tolerance
  // leaves room for a little fading.
  EXPECT_NEAR(arena.flashImage->Colour().r, 1.0f, 0.03f);
  EXPECT_NEAR(arena.flashImage->Colour().g, 0.5f, 0.02f);

  // A flash that swells instead of fading: the older one is then the stronger.
  arena.flash->colorAmountAnimationCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  arena.ctx.Simulate(0.3);
  arena.leftLeg->Damage(60.0f);  // a fifth of the full flash
  arena.ctx.StepFrames(1);
  // Age of the first flash as a share of 0.75 s: 0.3 s plus the frame after each of the two hits,
  // about 0.44.
  const float older = (0.3f + 2.0f / 60.0f) / 0.75f;
  // 0.2 * 0.44 is about 0.09. The newer flash is one frame old and by its own value of 0.022 would
  // show just 0.004, so the two cases are well apart.
  EXPECT_NEAR(arena.flashImage->Colour().r, 0.2f * older, 0.02f) << "latest colour, strongest value";
  // Longer than the 0.75 s of a flash, so both have ended and the image must be back at zero, even
  // with a curve that ends at its highest value.
  arena.ctx.Simulate(0.8);
  EXPECT_EQ(arena.flash->RunningFlashes(), 0u);
  EXPECT_FLOAT_EQ(arena.flashImage->Colour().r, 0.0f);
}

TEST(GameAgent, APlayerDiesWithItsVehicleAfterTheDeathCamera) {
  testing_support::TestContext ctx;
  tarsk::kestrel::GameAgent *player = nullptr, *bot = nullptr;
  tarsk::kestrel::Vehicle *mine = nullptr, *theirs = nullptr;
  engine::Component* deathCam = nullptr;
  ctx.LoadScene([&](engine::Scene& s) {
    mine = &s.CreateObject("PlayerMech").AddComponent<tarsk::kestrel::Vehicle>();
    theirs = &s.CreateObject("BotMech").AddComponent<tarsk::kestrel::Vehicle>();
    auto& cam = s.CreateObject("DeathCam");
    // Any component will do as the death camera, since the test looks only at whether it is
    // enabled.
    deathCam = &cam.AddComponent<Mover>();
    // Off at the start, so that finding it enabled later proves that the player's death switched
    // it on.
    deathCam->SetEnabled(false);
    player = &s.CreateObject("Player").AddComponent<tarsk::kestrel::GameAgent>();
    player->startingVehicle = mine;
    player->DeathCam = deathCam;
    bot = &s.CreateObject("Bot").AddComponent<tarsk::kestrel::GameAgent>();
    bot->isPlayer = false;
    bot->startingVehicle = theirs;
  });
  ctx.StepFrames(1);
  int died = 0;
  player->onDied.Subscribe([&] { ++died; });
  // An agent that is not the player dies within the call, with no death camera to wait for, and
  // its vehicle is hidden.
  theirs->Destroy();
  EXPECT_TRUE(bot->isDead);
  EXPECT_FALSE(theirs->Owner().IsActiveSelf());

  mine->Destroy();
  EXPECT_TRUE(deathCam->IsEnabled());
  // The player is not dead yet while its death camera runs, so code that waits for onDied hears of
  // it only afterwards.
  EXPECT_FALSE(player->isDead);
  ctx.Simulate(2.1);
  EXPECT_TRUE(player->isDead);
  EXPECT_FALSE(deathCam->IsEnabled());
  // Counted to show that the end of the death camera reports the death once, not again on later
  // frames.
  EXPECT_EQ(died, 1);
}

}  // namespace
