/*
 * Checks raycasts, sweeps, overlaps, layer masks and closest points against scenes whose distances
 * can be worked out by hand. The Queries fixture lays out one row of boxes along +Z, and its tests
 * ask which of them a query finds under different masks and trigger settings. Results with several
 * hits go through Names, which turns them into sorted names. Layer names and the collision table
 * are shared by the whole process, so the tests that touch them reset them before and after.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestScene.h"
#include "tests/support/TestContext.h"

using namespace engine;
using physics_test::MakeBox;

namespace {

// Sorting makes the comparison independent of the order in which a query returns its hits.
// Duplicates are kept, so a collider reported twice would fail the test.
std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
  std::vector<std::string> out;
  for (const auto& h : hits) out.push_back(h.collider->Name());
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
  std::vector<std::string> out;
  for (const Collider* c : colliders) out.push_back(c->Name());
  std::sort(out.begin(), out.end());
  return out;
}

// Along +Z from the origin: a box "near" at z 5 on layer 9, a box "far" at z 10 on layer 8,
// a trigger "zone" at z 15, a body "car" at z 20 whose collider "door" is a child, and an
// "ignored" box at z 25 on the Ignore Raycast layer. "side" sits off the line at x 6.
class Queries : public testing::Test {
 protected:
  void SetUp() override {
    // Starts from the default layer table, whatever an earlier test left behind.
    Layers::Reset();
    ctx_.LoadScene([&](Scene& s) {
      MakeBox(s, "near", Vector3(0, 0, 5), Vector3(1), false).SetLayer(9);
      MakeBox(s, "far", Vector3(0, 0, 10), Vector3(1), false).SetLayer(8);
      MakeBox(s, "zone", Vector3(0, 0, 15), Vector3(2), false).GetComponent<Collider>()->SetTrigger(true);
      car_ = &s.CreateObject("car");
      car_->GetTransform().SetPosition(Vector3(0, 0, 20));
      car_->AddComponent<Rigidbody>().SetKinematic(true);
      MakeBox(s, "door", Vector3(0), Vector3(1), false, &car_->GetTransform());
      MakeBox(s, "roof", Vector3(0, 3, 0), Vector3(1), false, &car_->GetTransform());
      MakeBox(s, "ignored", Vector3(0, 0, 25), Vector3(1), false).SetLayer(LayerMasks::kIgnoreRaycastLayer);
      MakeBox(s, "side", Vector3(6, 0, 5), Vector3(1), false);
    });
  }
  void TearDown() override { Layers::Reset(); }

  testing_support::TestContext ctx_;
  SceneObject* car_ = nullptr;
};

TEST_F(Queries, RaycastFirstHitRecord) {
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0), Vector3(0, 0, 2), hit));  // direction need not be unit
  EXPECT_EQ(hit.collider->Name(), "near");
  // The face of "near" is at 5 - 0.5 = 4.5. The direction passed has length 2, so this also shows
  // that distance is measured in metres and not in multiples of the direction.
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_EQ(hit.transform, &hit.collider->GetTransform());

  // The nearest face is 4.5 away, just past this 4 m limit.
  EXPECT_FALSE(Physics::Raycast(Vector3(0), Vector3(0, 0, 1), 4.0f));
  EXPECT_FALSE(Physics::Raycast(Vector3(0), Vector3(0), 100.0f));  // no direction, no hit

  // A child collider of a body reports the body and the body's transform.
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 3, 0), Vector3(0, 0, 1), hit));
  EXPECT_EQ(hit.collider->Name(), "roof");
  EXPECT_EQ(hit.rigidbody, car_->GetComponent<Rigidbody>());
  EXPECT_EQ(hit.transform, &car_->GetTransform());
}

TEST_F(Queries, MasksLeaveOutLayersAndIgnoreRaycastByDefault) {
  RaycastHit hit;
  // Masks combine with a bitwise and: each AllBut clears one layer's bit. Taking out layer 9
  // uncovers "far", and taking out layer 8 as well uncovers "zone".
  const LayerMask noNear = LayerMasks::kDefaultRaycast & LayerMasks::AllBut(9);
  ASSERT_TRUE(Physics::Raycast(Vector3(0), kForward, hit, Physics::kInfinity, noNear));
  EXPECT_EQ(hit.collider->Name(), "far");
  ASSERT_TRUE(Physics::Raycast(Vector3(0), kForward, hit, Physics::kInfinity, noNear & LayerMasks::AllBut(8)));
  EXPECT_EQ(hit.collider->Name(), "zone");

  // Default mask skips "Ignore Raycast"; everything includes it.
  EXPECT_EQ(Names(Physics::RaycastAll(Vector3(0), kForward)),
            (std::vector<std::string>{"door", "far", "near", "zone"}));
  EXPECT_EQ(Names(Physics::RaycastAll(Vector3(0), kForward, 100.0f, LayerMasks::kEverything)),
            (std::vector<std::string>{"door", "far", "ignored", "near", "zone"}));
}

TEST_F(Queries, TriggersFollowTheCallThenTheWorldDefault) {
  // With "near" and "far" masked out, the first candidate is the trigger "zone" at z 14, and
  // behind it the solid "door" at 19.5. Which of the two is hit tells whether triggers counted.
  const LayerMask mask = LayerMasks::kDefaultRaycast & LayerMasks::AllBut(9) & LayerMasks::AllBut(8);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vector3(0), kForward, hit, 100.0f, mask, QueryTriggers::Collide));
  EXPECT_EQ(hit.collider->Name(), "zone");
  ASSERT_TRUE(Physics::Raycast(Vector3(0), kForward, hit, 100.0f, mask, QueryTriggers::Ignore));
  EXPECT_EQ(hit.collider->Name(), "door");
  ASSERT_TRUE(Physics::Raycast(Vector3(0), kForward, hit, 100.0f, mask));
  EXPECT_EQ(hit.collider->Name(), "zone");
  // Calls that don't state a trigger choice follow this world setting, while an explicit Collide
  // below still finds the zone.
  PhysicsWorld::Current().SetQueriesHitTriggers(false);
  ASSERT_TRUE(Physics::Raycast(Vector3(0), kForward, hit, 100.0f, mask));
  EXPECT_EQ(hit.collider->Name(), "door");
  EXPECT_EQ(Physics::OverlapSphere(Vector3(0, 0, 15), 0.5f).size(), 0u);
  EXPECT_EQ(Names(Physics::OverlapSphere(Vector3(0, 0, 15), 0.5f, LayerMasks::kEverything, QueryTriggers::Collide)),
            (std::vector<std::string>{"zone"}));
}

TEST_F(Queries, SweepsAndOverlaps) {
  RaycastHit hit;
  // A sphere of radius 1 along +Z touches "near" 3.5 m on, and "side" is out of reach.
  ASSERT_TRUE(Physics::SphereCast(Vector3(0), 1.0f, kForward, hit, 100.0f));
  EXPECT_EQ(hit.collider->Name(), "near");
  // The distance is how far the sphere's centre travels: the face at 4.5 less the radius of 1. The
  // hit point lies on the face itself.
  EXPECT_NEAR(hit.distance, 3.5f, 0.05f);
  EXPECT_NEAR(hit.point.z, 4.5f, 0.05f);

  // "roof" starts at y 2.5, above the sphere's reach of 1, and "ignored" is left out by the
  // default mask.
  EXPECT_EQ(Names(Physics::SphereCastAll(Vector3(0), 1.0f, kForward, 100.0f)),
            (std::vector<std::string>{"door", "far", "near", "zone"}));
  // A wide box sweep also catches "side" (x 5.5..6.5) and, turned, still does.
  EXPECT_EQ(Names(Physics::BoxCastAll(Vector3(0), Vector3(6, 0.5f, 0.5f), kForward, IdentityRotation(), 8.0f)),
            (std::vector<std::string>{"near", "side"}));
  // The size passed is half extents. A quarter turn about the up axis lays the long Z side along
  // X, so the box reaches x 6 again and catches "side". Unturned it would reach only x 0.5. After
  // 8 m its front is at z 8.5, short of "far" at 9.5.
  const Quaternion quarter = glm::angleAxis(glm::radians(90.0f), kUp);
  EXPECT_EQ(Names(Physics::BoxCastAll(Vector3(0), Vector3(0.5f, 0.5f, 6), kForward, quarter, 8.0f)),
            (std::vector<std::string>{"near", "side"}));

  // The centre lies midway between the boxes, 2.5 from the face of each, so radius 3 reaches both
  // and radius 1 below reaches neither.
  EXPECT_EQ(Names(Physics::OverlapSphere(Vector3(3, 0, 5), 3.0f)), (std::vector<std::string>{"near", "side"}));
  // "door" ends at y 0.5 and "roof" starts at 2.5, each 1 m from the centre at 1.5.
  EXPECT_EQ(Names(Physics::OverlapSphere(Vector3(0, 1.5f, 20), 1.2f)), (std::vector<std::string>{"door", "roof"}));
  EXPECT_TRUE(Physics::OverlapSphere(Vector3(3, 0, 5), 1.0f).empty());
}

TEST_F(Queries, RayStartingInsideAColliderPassesIt) {
  RaycastHit hit;
  // The origin is the centre of "near". The mask includes every layer, so it is the starting point
  // and not the mask that leaves "near" out.
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 5), kForward, hit, 100.0f, LayerMasks::kEverything));
  EXPECT_EQ(hit.collider->Name(), "far");
}

TEST(Layers, NamesMasksAndLookups) {
  Layers::Reset();
  EXPECT_EQ(Layers::NameToLayer("Default"), 0);
  EXPECT_EQ(Layers::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(Layers::NameToLayer("Water"), 4);
  EXPECT_EQ(Layers::NameToLayer("UI"), 5);
  // An unknown name gives -1, which must not be used as a shift count.
  EXPECT_EQ(Layers::NameToLayer("NoSuchLayer"), -1);
  EXPECT_EQ(Layers::NameToLayer(""), -1);
  EXPECT_EQ(Layers::NameOf(40), "");
  Layers::SetName(9, "Enemy");
  // The unknown name adds no bit, so the mask is 512 + 16 = 528.
  EXPECT_EQ(Layers::GetMask({"Enemy", "Water", "missing"}), (1u << 9) | (1u << 4));
  EXPECT_EQ(LayerMasks::kEverything, 0xFFFFFFFFu);
  // Clearing only bit 2, the Ignore Raycast layer, gives 0xFFFFFFFB, which reads as -5 when
  // signed.
  EXPECT_EQ(static_cast<std::int32_t>(LayerMasks::kDefaultRaycast), -5);
  EXPECT_FALSE(LayerMasks::Contains(LayerMasks::AllBut(8), 8));
  EXPECT_TRUE(LayerMasks::Contains(LayerMasks::AllBut(8), 7));
  // Valid layers are 0 to 31. Shifting a 32-bit value by 32 is undefined in C++, so this input
  // needs its own answer.
  EXPECT_EQ(LayerMasks::Only(32), 0u);
  Layers::Reset();
  EXPECT_EQ(Layers::NameToLayer("Enemy"), -1);
}

TEST(Layers, CollisionTableKeepsLayersApart) {
  Layers::Reset();
  Layers::SetCollision(3, 0, false);
  testing_support::TestContext ctx(0.02);
  SceneObject* ghost = nullptr;
  ctx.LoadScene([&](Scene& s) {
    physics_test::MakeGround(s);
    ghost = &MakeBox(s, "ghost", Vector3(0, 2, 0), Vector3(1), true);
    ghost->SetLayer(3);
  });
  ctx.Simulate(1.0);
  // Had the ground held it, the box would rest with its centre at y 0.5. EXPECT lets the test go
  // on after a failure, so the reset below still runs.
  EXPECT_LT(ghost->GetTransform().Position().y, -1.0f);  // fell through the ground
  Layers::Reset();
}

// One row of the table below; query and expected are world positions, and the collider sits at
// (10, 0, 0).
struct ClosestCase {
  const char* shape;
  Vector3 query;
  Vector3 expected;
};

class ClosestPoint : public testing::TestWithParam<ClosestCase> {};

TEST_P(ClosestPoint, OnEachShape) {
  testing_support::TestContext ctx;
  Collider* collider = nullptr;
  ctx.LoadScene([&](Scene& s) {
    SceneObject& o = s.CreateObject("o");
    o.GetTransform().SetPosition(Vector3(10, 0, 0));
    const std::string shape = GetParam().shape;
    if (shape == "box") {
      collider = &o.AddComponent<BoxCollider>();
      static_cast<BoxCollider*>(collider)->SetSize(Vector3(2, 2, 2));
    } else if (shape == "sphere") {
      // The radius is left at its default, which the sphere row expects to be 0.5.
      collider = &o.AddComponent<SphereCollider>();
    } else {
      // Any shape name other than "box" and "sphere" ends up here, so a new shape in the table
      // needs its own branch.
      auto& c = o.AddComponent<CapsuleCollider>();
      c.SetRadius(0.5f);
      c.SetHeight(3.0f);
      collider = &c;
    }
  });
  const Vector3 p = collider->ClosestPoint(GetParam().query);
  EXPECT_NEAR(glm::length(p - GetParam().expected), 0.0f, 1e-4f) << GetParam().shape;
}

INSTANTIATE_TEST_SUITE_P(
    Colliders, ClosestPoint,
    testing::Values(ClosestCase{"box", Vector3(15, 3, 0), Vector3(11, 1, 0)},
                    ClosestCase{"box", Vector3(10.5f, 0, 0), Vector3(10.5f, 0, 0)},  // inside: itself
                    ClosestCase{"sphere", Vector3(10, 0, 4), Vector3(10, 0, 0.5f)},
                    ClosestCase{"capsule", Vector3(13, 5, 0), Vector3(10.3f, 1.4f, 0)},
                    ClosestCase{"capsule", Vector3(10, -9, 0), Vector3(10, -1.5f, 0)}));

}  // namespace
