#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/messaging/Messages.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "kits/weapon_effects/DamageDelivery.h"
#include "kits/weapon_effects/Explosion.h"
#include "kits/weapon_effects/Launcher.h"
#include "kits/weapon_effects/ProjectilePool.h"
#include "tests/support/TestContext.h"

using namespace engine;

namespace {

// The payload a game's damage receivers would take, and its message.
struct Hit {
  int damage = 0;
  Handle<SceneObject> owner;
};
constexpr MessageName<Hit> kApplyDamage{"ApplyDamage"};

// Counts the hits its object hears.
class Receiver final : public Component {
 public:
  std::vector<Hit> hits;
  void OnCreate() override {
    ReceiveMessage(*this, kApplyDamage, [this](const Hit& h) { hits.push_back(h); });
  }
};

kits::DamageDelivery Delivery() {
  return kits::SendUpwards(kApplyDamage, [](const kits::ShotHit& h) { return Hit{h.damage, h.owner}; });
}

// A shooter standing in its own box at the origin, facing +Z, and 30 m ahead a target: a body
// (with a receiver) whose collider sits on a child that has a receiver too.
class Weapons : public ::testing::Test {
 protected:
  testing_support::TestContext ctx;
  Scene* scene = nullptr;
  SceneObject* shooter = nullptr;
  kits::Launcher* gun = nullptr;
  Receiver* target = nullptr;
  Receiver* targetPart = nullptr;
  Receiver* shooterReceiver = nullptr;

  kits::ProjectilePool& MakePool(std::size_t capacity) {
    SceneObject& o = scene->CreateObject("Shots");
    auto& pool = o.AddComponent<kits::ProjectilePool>();
    pool.capacity = capacity;
    pool.delivery = Delivery();
    return pool;
  }

  void SetUp() override {
    ctx.LoadScene([this](Scene& s) {
      scene = &s;
      shooter = &s.CreateObject("shooter");
      shooter->AddComponent<BoxCollider>().SetSize({2, 2, 2});
      shooterReceiver = &shooter->AddComponent<Receiver>();
      SceneObject& muzzle = s.CreateObject("gun", &shooter->GetTransform());
      gun = &muzzle.AddComponent<kits::Launcher>();
      gun->owner = shooter;
      gun->muzzleOffset = 0.0f;  // inside the shooter's own box: it must not hit itself
      gun->fireRate = 60.0f;
      gun->shot.speed = 150.0f;
      gun->shot.damage = 7;
      SceneObject& body = s.CreateObject("target");
      body.GetTransform().SetPosition({0, 0, 30});
      auto& rb = body.AddComponent<Rigidbody>();
      rb.SetKinematic(true);
      target = &body.AddComponent<Receiver>();
      SceneObject& part = s.CreateObject("plate", &body.GetTransform());
      part.AddComponent<BoxCollider>().SetSize({4, 4, 1});
      targetPart = &part.AddComponent<Receiver>();
    });
  }
};

TEST_F(Weapons, AShotFliesHitsOnceAndHandsTheHitToEachReceiverOnTheWay) {
  auto& pool = MakePool(4);
  gun->pool = &pool;
  ctx.StepFrames(1);
  ASSERT_EQ(gun->Fire(), 1);
  ASSERT_EQ(pool.InFlight(), 1u);
  auto* line = [&]() -> LineRenderer* {
    for (Transform* c : pool.GetTransform().Children()) {
      if (c->Owner().GetComponent<kits::Projectile>()->InFlight()) return c->Owner().GetComponent<LineRenderer>();
    }
    return nullptr;
  }();
  ASSERT_NE(line, nullptr);
  ctx.StepFrames(6);  // 0.1 s: 15 m out
  EXPECT_TRUE(line->IsEnabled()) << "the streak shows while it flies";
  EXPECT_NEAR(line->GetPosition(1).z, 15.0f, 3.5f);
  EXPECT_LT(line->GetPosition(0).z, line->GetPosition(1).z) << "the streak trails behind";
  EXPECT_TRUE(target->hits.empty());
  ctx.Simulate(0.5);
  EXPECT_EQ(pool.InFlight(), 0u);
  EXPECT_FALSE(line->IsEnabled());
  // The body was struck (its collider is on a child): the body's receiver hears it once, the
  // part's receiver none (it is below the body), the shooter never.
  ASSERT_EQ(target->hits.size(), 1u);
  EXPECT_EQ(target->hits[0].damage, 7);
  EXPECT_EQ(target->hits[0].owner.Get(), shooter);
  EXPECT_TRUE(targetPart->hits.empty());
  EXPECT_TRUE(shooterReceiver->hits.empty());
  EXPECT_TRUE(ctx.Errors().empty());
}

TEST_F(Weapons, ThePoolReusesItsShotsAndNeverGrowsInALongFight) {
  struct Case {
    const char* name;
    std::size_t capacity;
    bool recycles;  // more shots in the air than the pool holds: the oldest make way
  };
  // 60 shots a second, 0.2 s each to the target: about 12 in the air at once.
  for (const Case& c : {Case{"roomy", 24, false}, Case{"tight", 6, true}}) {
    SCOPED_TRACE(c.name);
    target->hits.clear();
    auto& pool = MakePool(c.capacity);
    gun->pool = &pool;
    ctx.StepFrames(1);
    const std::size_t objects = pool.GetTransform().Children().size();
    ASSERT_EQ(objects, c.capacity);
    for (int frame = 0; frame < 60 * 60; ++frame) {
      gun->Fire();
      ctx.StepFrames(1);
      ASSERT_LE(pool.InFlight(), c.capacity);
    }
    EXPECT_EQ(pool.Size(), c.capacity);
    EXPECT_EQ(pool.GetTransform().Children().size(), objects) << "no shot made or destroyed in play";
    EXPECT_GE(pool.Fired(), 3590u);
    EXPECT_EQ(pool.Recycled() > 0, c.recycles);
    ctx.Simulate(1.0);
    // Every shot that was not put away early hit exactly once.
    EXPECT_EQ(target->hits.size(), pool.Fired() - pool.Recycled());
    EXPECT_EQ(pool.Resting(), c.capacity);
    Destroy(&pool.Owner());
  }
  EXPECT_TRUE(ctx.Errors().empty());
}

TEST_F(Weapons, TheLauncherKeepsItsRate) {
  auto& pool = MakePool(64);
  gun->pool = &pool;
  struct Case {
    float rate;
    std::uint64_t perSecond;
  };
  gun->maxShotsPerCall = 8;
  // Above the frame rate it fires several a frame, every frame the trigger is held.
  for (const Case& c : {Case{5.0f, 5u}, Case{60.0f, 60u}, Case{120.0f, 120u}, Case{480.0f, 480u}}) {
    SCOPED_TRACE(c.rate);
    gun->fireRate = c.rate;
    ctx.Simulate(1.0);  // idle: nothing saved up
    const std::uint64_t before = pool.Fired();
    for (int frame = 0; frame < 60; ++frame) {
      gun->Fire();
      ctx.StepFrames(1);
    }
    // The first press fires one at once, not a frame's worth: a frame's worth short at most.
    EXPECT_NEAR(static_cast<double>(pool.Fired() - before), static_cast<double>(c.perSecond),
                std::max(1.0, static_cast<double>(c.rate) / 60.0));
    EXPECT_GE(pool.Fired() - before, c.perSecond - c.perSecond / 60u - 1u);
  }
}

TEST_F(Weapons, ABlastDamagesWhatIsInReachFallingOffWithDistanceAndSparesItsOwner) {
  struct Step {
    float distance;
    int damage;
  };
  for (const Step& s : {Step{0.0f, 100}, Step{2.5f, 50}, Step{4.0f, 20}, Step{5.0f, 0}, Step{9.0f, 0}}) {
    EXPECT_EQ(kits::Explosion::DamageAt(100, s.distance, 5.0f), s.damage) << s.distance;
  }
  EXPECT_EQ(kits::Explosion::DamageAt(100, 1.0f, 0.0f), 0);
  // Boxes 1 m wide whose near faces are 0, 2.5 and 7 m from a blast of radius 5 at x = 10.
  std::vector<Receiver*> boxes;
  for (float face : {0.0f, 2.5f, 7.0f}) {
    SceneObject& box = scene->CreateObject("box");
    box.GetTransform().SetPosition({10.0f + face + 0.5f, 0, 0});
    box.AddComponent<BoxCollider>();
    boxes.push_back(&box.AddComponent<Receiver>());
  }
  ctx.StepFrames(1);
  const int hit = kits::Explosion::Detonate({10, 0, 0}, 5.0f, 100, &boxes[0]->Owner(), Delivery());
  EXPECT_EQ(hit, 1) << "the owner (the nearest box) is spared, the far one out of reach";
  EXPECT_TRUE(boxes[0]->hits.empty());
  ASSERT_EQ(boxes[1]->hits.size(), 1u);
  EXPECT_EQ(boxes[1]->hits[0].damage, 50);
  EXPECT_TRUE(boxes[2]->hits.empty());
}

}  // namespace
