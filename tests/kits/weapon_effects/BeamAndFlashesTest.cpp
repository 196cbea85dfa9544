/*
 * Fires a beam and pooled rounds from one gun at a box and checks damage, drawing and flashes.
 * Launcher::Fire is the trigger for both: while the beam's object is active it takes the trigger,
 * and otherwise rounds leave the pool. Damage from either travels through the same delivery as a
 * message to the target's receiver, and both play their flashes from one shared effect pool. The
 * trigger has to be pulled again every frame to keep the beam lit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/messaging/Messages.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "kits/weapon_effects/BeamEmitter.h"
#include "kits/weapon_effects/DamageDelivery.h"
#include "kits/weapon_effects/EffectPool.h"
#include "kits/weapon_effects/Launcher.h"
#include "kits/weapon_effects/ProjectilePool.h"
#include "tests/support/TestContext.h"

using namespace engine;

namespace {

struct Hit {
  int damage = 0;
  Handle<SceneObject> owner;
};
constexpr MessageName<Hit> kApplyDamage{"ApplyDamage"};

// Keeps the sum and the number of hits apart, so a test can tell steady burning from one large
// hit.
class Receiver final : public Component {
 public:
  int total = 0;
  int hits = 0;
  void OnCreate() override {
    ReceiveMessage(*this, kApplyDamage, [this](const Hit& h) {
      total += h.damage;
      ++hits;
    });
  }
};

// Turns the kit's own hit record into this file's Hit and sends it up from the object struck, so
// the kit needs no knowledge of the message type.
kits::DamageDelivery Delivery() {
  return kits::SendUpwards(kApplyDamage, [](const kits::ShotHit& h) { return Hit{h.damage, h.owner}; });
}

// A shooter in its own box at the origin facing +Z, a gun on it carrying a beam, and a target
// box 10 m ahead; the flashes' pool and a pool of rounds beside them.
struct Range {
  testing_support::TestContext ctx;
  SceneObject* shooter = nullptr;
  kits::Launcher* gun = nullptr;
  kits::BeamEmitter* beam = nullptr;
  kits::ProjectilePool* rounds = nullptr;
  kits::EffectPool* flashes = nullptr;
  Receiver* target = nullptr;
  std::vector<Vector3> blasts;
  double frame;

  explicit Range(double frameSeconds = 1.0 / 60.0) : ctx(frameSeconds), frame(frameSeconds) {
    ctx.LoadScene([this](Scene& s) {
      SceneObject& pools = s.CreateObject("Pools");
      flashes = &pools.AddComponent<kits::EffectPool>();
      flashes->capacity = 4;
      rounds = &pools.AddComponent<kits::ProjectilePool>();
      rounds->capacity = 8;
      rounds->delivery = Delivery();
      rounds->effects = flashes;
      rounds->onBlast = [this](const Vector3& at, float) { blasts.push_back(at); };
      shooter = &s.CreateObject("shooter");
      shooter->AddComponent<BoxCollider>().SetSize({2, 2, 2});
      SceneObject& muzzle = s.CreateObject("gun", &shooter->GetTransform());
      gun = &muzzle.AddComponent<kits::Launcher>();
      gun->owner = shooter;
      gun->pool = rounds;
      // With no offset, shots start at the centre of the shooter's box, so they reach the target
      // only if the owner is ignored.
      gun->muzzleOffset = 0.0f;
      gun->fireRate = 60.0f;
      SceneObject& lens = s.CreateObject("beam", &muzzle.GetTransform());
      beam = &lens.AddComponent<kits::BeamEmitter>();
      beam->owner = shooter;  // it starts inside the shooter's box and must pass it
      beam->muzzleOffset = 0.0f;
      beam->damagePerSecond = 50.0f;
      beam->delivery = Delivery();
      beam->effects = flashes;
      gun->beam = beam;
      SceneObject& box = s.CreateObject("target");
      box.GetTransform().SetPosition({0, 0, 10});
      box.AddComponent<BoxCollider>().SetSize({2, 2, 1.5f});
      target = &box.AddComponent<Receiver>();
    });
    // One frame is stepped so that the pools have created their objects before a test counts or
    // uses them.
    ctx.StepFrames(1);
  }
  // Holds the trigger every frame for `seconds`.
  void Hold(double seconds) {
    // Adding 0.5 rounds to the nearest frame. Without it a quotient such as 59.9999 would be cut
    // to 59 and the hold would end a frame short.
    const int frames = static_cast<int>(seconds / frame + 0.5);
    for (int i = 0; i < frames; ++i) {
      // The trigger comes before the step, so the frame being stepped sees it held.
      gun->Fire();
      ctx.StepFrames(1);
    }
  }
};

TEST(Beam, BurnsWhatItMeetsAtItsRateWhateverTheFrameRate) {
  // The same 2 s hold is 60, 120 or 288 frames, and all three must give about 100 damage.
  for (double frame : {1.0 / 30.0, 1.0 / 60.0, 1.0 / 144.0}) {
    SCOPED_TRACE(1.0 / frame);
    Range range(frame);
    range.Hold(2.0);
    // 50 a second for 2 s, whole points only as they build up; the owner's box is passed by.
    EXPECT_NEAR(range.target->total, 100, 2);
    // More than 10 hits shows that the damage arrives spread over the hold and not as one sum at
    // the end.
    EXPECT_GT(range.target->hits, 10);
    EXPECT_EQ(range.rounds->Fired(), 0u) << "a shown beam takes the trigger from the rounds";
    auto* line = range.beam->Owner().GetComponent<LineRenderer>();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->IsEnabled());
    // The box is centred at z = 10 and is 1.5 deep, so its near face is at 10 - 0.75 = 9.25.
    EXPECT_NEAR(line->GetPosition(1).z, 9.25f, 0.05f) << "drawn to the target's face";
    EXPECT_EQ(range.beam->Burning(), &range.target->Owner());
    EXPECT_GT(range.flashes->Played(kits::EffectPool::Kind::Burn), 0u);
    // Let go: it goes out at once and burns no more.
    const int burnt = range.target->total;
    range.ctx.Simulate(0.5);
    EXPECT_FALSE(line->IsEnabled());
    EXPECT_FALSE(range.beam->IsOn());
    EXPECT_EQ(range.target->total, burnt);
  }
}

TEST(Beam, HiddenItLeavesTheTriggerToTheRoundsWhichFlashWhereTheyLand) {
  Range range;
  // Hiding the beam's object is enough to hand the trigger over; the gun keeps its reference to
  // the beam.
  range.beam->Owner().SetActive(false);
  range.Hold(0.25);
  // The hold is 15 frames at 60 rounds a second, so about 15 rounds are expected and more than 10
  // is a loose lower bound.
  EXPECT_GT(range.rounds->Fired(), 10u);
  // The rounds still in the air need this time to land; the equalities below hold only when none
  // are left flying.
  range.ctx.Simulate(0.5);
  EXPECT_EQ(range.target->total, 10 * static_cast<int>(range.rounds->Fired())) << "each round hits for its 10";
  EXPECT_EQ(range.flashes->Played(kits::EffectPool::Kind::Spark), range.rounds->Fired());
  EXPECT_EQ(range.flashes->Played(kits::EffectPool::Kind::Blast), 0u);
  EXPECT_TRUE(range.blasts.empty());
  // Explosive rounds flash a fireball and report the blast where they land.
  range.gun->shot.blastRadius = 3.0f;
  // A hold of one frame's length fires a single round, so exactly one fireball and one blast
  // report are due.
  range.Hold(1.0 / 60.0);
  range.ctx.Simulate(0.5);
  EXPECT_EQ(range.flashes->Played(kits::EffectPool::Kind::Blast), 1u);
  // Stops the test here if no blast came, because the next line reads the first entry.
  ASSERT_EQ(range.blasts.size(), 1u);
  EXPECT_NEAR(range.blasts[0].z, 9.25f, 0.2f);
}

TEST(Flashes, PlayAndGoOutAndAFullPoolRestartsItsOldestInsteadOfGrowing) {
  Range range;
  kits::EffectPool& pool = *range.flashes;
  const std::size_t made = pool.GetTransform().ChildCount();  // the rounds' pool shares the object
  // The pool's children include the rounds as well, and the mesh renderer is what picks out the
  // flashes. The count of 3 * 4 = 12 below confirms it: four for each of the three kinds.
  auto flashes = [&] {
    std::vector<MeshRenderer*> found;
    for (Transform* t : pool.GetTransform().Children()) {
      if (auto* r = t->Owner().GetComponent<MeshRenderer>()) found.push_back(r);
    }
    return found;
  };
  EXPECT_EQ(flashes().size(), 3u * pool.capacity);
  auto shown = [&] {
    int n = 0;
    for (MeshRenderer* r : flashes()) n += r->IsEnabled() ? 1 : 0;
    return n;
  };
  EXPECT_EQ(shown(), 0);
  // The x position carries the number of the call, 0 to 9, so a flash can be traced back to the
  // call that placed it.
  for (int i = 0; i < 10; ++i) pool.Play(kits::EffectPool::Kind::Blast, Vector3(static_cast<float>(i), 0, 0), 3.0f);
  EXPECT_EQ(pool.Playing(kits::EffectPool::Kind::Blast), 4u) << "ten asked of four: the oldest made way";
  EXPECT_EQ(pool.Played(kits::EffectPool::Kind::Blast), 10u);
  EXPECT_EQ(shown(), 4);
  EXPECT_EQ(pool.GetTransform().ChildCount(), made);
  // The last four are the ones showing.
  float lowest = 1e9f;
  for (MeshRenderer* r : flashes()) {
    if (r->IsEnabled()) lowest = std::min(lowest, r->GetTransform().Position().x);
  }
  // Calls 6, 7, 8 and 9 remain, so the lowest x is 6. A smaller value would mean that a newer
  // flash had been replaced before an older one.
  EXPECT_EQ(lowest, 6.0f);
  range.ctx.Simulate(pool.blastSeconds + 0.1);
  EXPECT_EQ(shown(), 0) << "each goes out at the end of its life";
  EXPECT_EQ(pool.Playing(kits::EffectPool::Kind::Blast), 0u);
}

}  // namespace
