/*
 * Walks a CharacterMover through small physics scenes and checks where it ends up, which collision
 * flags it returns and which callbacks fire. WalkIntoStepAndWall builds the obstacle course, makes
 * the moves and packs the outcome into a Walk, so the two step tests differ only in step height
 * and expectations. The last test leaves the obstacles out and checks falling and landing through
 * SimpleMove.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/CharacterMover.h"
#include "engine/physics/ControllerHit.h"
#include "tests/engine/physics/PhysicsTestScene.h"
#include "tests/support/TestContext.h"

using namespace engine;
using physics_test::ContactLog;
using physics_test::MakeBox;
using physics_test::MakeGround;

namespace {

// Folds only consecutive repeats, so a name can come back after a different one. The tests
// therefore search the list for a name and don't count its entries.
class HitLog : public Component {
 public:
  std::vector<std::string> hits;
  void OnControllerHit(const ControllerHit& hit) override {
    if (hits.empty() || hits.back() != hit.collider->Name()) hits.push_back(hit.collider->Name());
  }
};

// A 2 m capsule standing on the ground at x 0; a step of `stepHeight` from x 2 to 4 and a
// wall from x 8, then it walks +X at 6 m/s.
struct Walk {
  float maxHeight = 0.0f;
  float finalX = 0.0f;
  CollisionFlags lastFlags = CollisionFlags::None;
  bool groundedAtEnd = false;
  std::vector<std::string> hits;
  std::vector<std::string> triggerEvents;
};

Walk WalkIntoStepAndWall(float stepHeight) {
  testing_support::TestContext ctx;
  CharacterMover* mover = nullptr;
  HitLog* hits = nullptr;
  ContactLog* zone = nullptr;
  ctx.LoadScene([&](Scene& s) {
    MakeGround(s);
    MakeBox(s, "step", Vector3(3, stepHeight / 2, 0), Vector3(2, stepHeight, 4), false);
    MakeBox(s, "wall", Vector3(8.5f, 2, 0), Vector3(1, 4, 4), false);
    SceneObject& trigger = MakeBox(s, "zone", Vector3(6, 1, 0), Vector3(1, 2, 4), false);
    trigger.GetComponent<Collider>()->SetTrigger(true);
    zone = &trigger.AddComponent<ContactLog>();
    SceneObject& o = s.CreateObject("robot");
    o.GetTransform().SetPosition(Vector3(0, 1.02f, 0));
    mover = &o.AddComponent<CharacterMover>();
    hits = &o.AddComponent<HitLog>();
  });
  Walk w;
  // The 150 moves ask for 15 m in all, far past the wall face at x 8, so finalX shows where the
  // mover was stopped and not where the walk ran out.
  for (int i = 0; i < 150; ++i) {
    w.lastFlags = mover->Move(Vector3(0.1f, -0.05f, 0));
    w.maxHeight = std::max(w.maxHeight, mover->GetTransform().Position().y);
    ctx.StepFrames(1);
  }
  w.finalX = mover->GetTransform().Position().x;
  w.groundedAtEnd = mover->IsGrounded();
  // The logs are copied by value because the context that holds the scene ends with this function.
  w.hits = hits->hits;
  w.triggerEvents = zone->events;
  EXPECT_TRUE(ctx.Errors().empty());
  return w;
}

TEST(CharacterMover, ClimbsAStepAndStopsAtAWall) {
  Walk w = WalkIntoStepAndWall(0.25f);
  EXPECT_NEAR(w.maxHeight, 1.25f, 0.03f);  // stood on the step
  EXPECT_NEAR(w.finalX, 7.5f, 0.05f);      // against the wall, not through it
  EXPECT_TRUE(Any(w.lastFlags, CollisionFlags::Sides));
  EXPECT_TRUE(Any(w.lastFlags, CollisionFlags::Below));
  EXPECT_TRUE(w.groundedAtEnd);
  EXPECT_NE(std::find(w.hits.begin(), w.hits.end(), "wall"), w.hits.end());
  // Triggers see the mover pass through.
  ASSERT_FALSE(w.triggerEvents.empty());
  EXPECT_EQ(w.triggerEvents.front(), "enter:robot");
}

TEST(CharacterMover, AStepTooHighBlocks) {
  Walk w = WalkIntoStepAndWall(0.6f);
  EXPECT_NEAR(w.maxHeight, 1.02f, 0.03f);
  // The step's front face is at x 2, so the centre halts 0.5 m short of it, just as it halts at
  // 7.5 before the wall at x 8.
  EXPECT_NEAR(w.finalX, 1.5f, 0.05f);
  EXPECT_TRUE(Any(w.lastFlags, CollisionFlags::Sides));
  EXPECT_NE(std::find(w.hits.begin(), w.hits.end(), "step"), w.hits.end());
}

TEST(CharacterMover, FallsAndLandsWithSimpleMove) {
  testing_support::TestContext ctx;
  CharacterMover* mover = nullptr;
  ctx.LoadScene([&](Scene& s) {
    MakeGround(s);
    SceneObject& o = s.CreateObject("robot");
    o.GetTransform().SetPosition(Vector3(0, 4, 0));
    mover = &o.AddComponent<CharacterMover>();
  });
  bool grounded = false;
  for (int i = 0; i < 120; ++i) {
    // The argument has no downward part, so the drop from y 4 must come from SimpleMove itself.
    // The result is overwritten on each pass, so only the last call decides the check.
    grounded = mover->SimpleMove(Vector3(1, 0, 0));
    ctx.StepFrames(1);
  }
  EXPECT_TRUE(grounded);
  EXPECT_NEAR(mover->GetTransform().Position().y, 1.0f, 0.05f);
  EXPECT_NEAR(mover->Velocity().x, 1.0f, 0.05f);
  EXPECT_NEAR(mover->Velocity().y, 0.0f, 0.05f);
}

}  // namespace
