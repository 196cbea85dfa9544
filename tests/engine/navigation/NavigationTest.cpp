#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/navigation/DebugLines.h"
#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "tests/engine/physics/PhysicsTestScene.h"
#include "tests/support/TestContext.h"

using namespace engine;
using physics_test::MakeBox;

namespace {

// A 20 x 20 floor (top at y 0) with a 2 x 2 x 8 block across the straight line from
// (-6, 0, 0) to (6, 0, 0).
class Navigation : public testing::Test {
 protected:
  void SetUp() override {
    ctx_.LoadScene([&](Scene& s) {
      MakeBox(s, "floor", Vector3(0, -0.5f, 0), Vector3(20, 1, 20), false);
      MakeBox(s, "block", Vector3(0, 1, 0), Vector3(2, 2, 8), false);
      walker_ = &s.CreateObject("walker");
      walker_->GetTransform().SetPosition(Vector3(-6, 0, 0));
      agent_ = &walker_->AddComponent<NavMeshAgent>();
    });
  }

  testing_support::TestContext ctx_;
  SceneObject* walker_ = nullptr;
  NavMeshAgent* agent_ = nullptr;
};

TEST_F(Navigation, AgentWalksAroundAnObstacleToItsGoal) {
  EXPECT_GT(NavMesh::Current().PolygonCount(), 1u);
  ASSERT_TRUE(agent_->IsOnNavMesh());
  ASSERT_TRUE(agent_->SetDestination(Vector3(6, 0, 0)));
  float widest = 0.0f;
  bool cutThrough = false;
  for (int i = 0; i < 60 * 12 && agent_->HasPath(); ++i) {
    ctx_.StepFrames(1);
    const Vector3 p = walker_->GetTransform().Position();
    widest = std::max(widest, std::abs(p.z));
    cutThrough = cutThrough || (std::abs(p.x) < 1.0f && std::abs(p.z) < 4.0f);
  }
  const Vector3 end = walker_->GetTransform().Position();
  EXPECT_NEAR(end.x, 6.0f, 0.2f);
  EXPECT_NEAR(end.z, 0.0f, 0.2f);
  EXPECT_NEAR(end.y, 0.0f, 0.25f);
  EXPECT_GT(widest, 4.0f);  // went round the block's end
  EXPECT_FALSE(cutThrough);
  EXPECT_FALSE(agent_->HasPath());
  EXPECT_TRUE(ctx_.Errors().empty());
}

// The agent turns about the vertical towards where it walks, no faster than its angular speed,
// also when it starts turned away from the way (facing back, and tilted by code).
TEST_F(Navigation, AgentTurnsTowardsItsMotionAtItsAngularSpeed) {
  Transform& t = walker_->GetTransform();
  t.SetEulerAngles(Vector3(10.0f, 180.0f, 0.0f));  // facing -z, nose down a little
  ASSERT_TRUE(agent_->SetDestination(Vector3(-6, 0, -6)));  // straight along -z
  auto yaw = [&] { return glm::degrees(std::atan2((t.Rotation() * kForward).x, (t.Rotation() * kForward).z)); };
  for (int i = 0; i < 600 && agent_->HasPath(); ++i) ctx_.StepFrames(1);
  ASSERT_FALSE(agent_->HasPath());
  // Facing about the way it came, upright now.
  EXPECT_GT(std::abs(yaw()), 135.0f);
  EXPECT_NEAR(glm::dot(t.Rotation() * kUp, kUp), 1.0f, 1e-4f);

  ASSERT_TRUE(agent_->SetDestination(Vector3(6, 0, -6)));  // now along +x: a quarter turn
  float last = yaw();
  float fastest = 0.0f;
  for (int i = 0; i < 90; ++i) {
    ctx_.StepFrames(1);
    const float now = yaw();
    fastest = std::max(fastest, std::abs(std::fmod(now - last + 540.0f, 360.0f) - 180.0f));
    last = now;
  }
  EXPECT_LE(fastest, agent_->AngularSpeed() / 60.0f + 0.01f);
  EXPECT_NEAR(yaw(), 90.0f, 5.0f);

  // Turned round by code while walking: it turns back from there, not from where it had it.
  t.SetEulerAngles(Vector3(0.0f, 270.0f, 0.0f));
  ctx_.StepFrames(1);
  EXPECT_NEAR(std::abs(yaw() + 90.0f), 0.0f, agent_->AngularSpeed() / 60.0f + 0.01f);
  EXPECT_TRUE(ctx_.Errors().empty());
}

TEST_F(Navigation, StopResumeAndDisabledAgentLeavesTheObjectAlone) {
  ASSERT_TRUE(agent_->SetDestination(Vector3(6, 0, -8)));
  ctx_.StepFrames(30);
  agent_->SetStopped(true);
  ctx_.StepFrames(60);  // decelerates, then holds still
  const Vector3 held = walker_->GetTransform().Position();
  ctx_.StepFrames(30);
  EXPECT_EQ(walker_->GetTransform().Position(), held);
  EXPECT_TRUE(agent_->HasPath());

  agent_->SetStopped(false);
  ctx_.StepFrames(30);
  EXPECT_GT(glm::length(walker_->GetTransform().Position() - held), 0.5f);

  // Knocked over: the agent is off and someone else moves the object.
  agent_->SetEnabled(false);
  walker_->GetTransform().SetPosition(Vector3(-3, 5, 3));
  ctx_.StepFrames(30);
  EXPECT_EQ(walker_->GetTransform().Position(), Vector3(-3, 5, 3));
  EXPECT_FALSE(agent_->IsOnNavMesh());
}

TEST_F(Navigation, NearestWalkablePointFoundAndNotFound) {
  NavMeshHit hit;
  ASSERT_TRUE(NavMesh::SamplePosition(Vector3(-5, 3, 5), hit, 6.0f));
  EXPECT_TRUE(hit.hit);
  EXPECT_NEAR(hit.position.x, -5.0f, 0.3f);
  EXPECT_NEAR(hit.position.y, 0.0f, 0.25f);
  EXPECT_NEAR(hit.position.z, 5.0f, 0.3f);
  EXPECT_NEAR(hit.distance, 3.0f, 0.3f);

  EXPECT_FALSE(NavMesh::SamplePosition(Vector3(-5, 30, 5), hit, 5.0f));
  EXPECT_FALSE(hit.hit);
  EXPECT_FALSE(NavMesh::SamplePosition(Vector3(40, 0, 40), hit, 5.0f));
  EXPECT_FALSE(agent_->SetDestination(Vector3(60, 0, 60)));  // nothing walkable near it
}

}  // namespace

namespace {

TEST_F(Navigation, DebugOverlayHasCollidersContactsAndNavMesh) {
  ASSERT_TRUE(NavMesh::Current().HasSurface());
  std::vector<DebugLine> colliders, navEdges, all;
  CollectDebugLines(colliders, kDrawColliders);
  CollectDebugLines(navEdges, kDrawNavMesh);
  CollectDebugLines(all);
  EXPECT_GE(colliders.size(), 24u);  // two boxes, twelve edges each
  EXPECT_GT(navEdges.size(), 3u);
  EXPECT_GE(all.size(), colliders.size() + navEdges.size());
}

}  // namespace

namespace {

// Two agents sent head-on along the same line step round each other instead of walking
// through one another, and both still arrive.
TEST(NavigationCrowd, AgentsMeetingHeadOnPassWithoutOverlapping) {
  for (float offset : {0.0f, 0.3f}) {  // exactly on one line, and a little apart
    SCOPED_TRACE(offset);
    testing_support::TestContext ctx;
    NavMeshAgent* a = nullptr;
    NavMeshAgent* b = nullptr;
    ctx.LoadScene([&](Scene& s) {
      MakeBox(s, "floor", Vector3(0, -0.5f, 0), Vector3(30, 1, 30), false);
      SceneObject& left = s.CreateObject("left");
      left.GetTransform().SetPosition(Vector3(-8, 0, 0));
      a = &left.AddComponent<NavMeshAgent>();
      SceneObject& right = s.CreateObject("right");
      right.GetTransform().SetPosition(Vector3(8, 0, offset));
      b = &right.AddComponent<NavMeshAgent>();
    });
    ASSERT_TRUE(a->SetDestination(Vector3(8, 0, 0)));
    ASSERT_TRUE(b->SetDestination(Vector3(-8, 0, offset)));
    float closest = 1e9f;
    for (int i = 0; i < 60 * 15 && (a->HasPath() || b->HasPath()); ++i) {
      ctx.StepFrames(1);
      const Vector3 pa = a->GetTransform().Position(), pb = b->GetTransform().Position();
      closest = std::min(closest, glm::length(Vector3(pa.x - pb.x, 0.0f, pa.z - pb.z)));
    }
    EXPECT_GT(closest, 0.8f * (a->Radius() + b->Radius())) << "they kept apart";
    EXPECT_NEAR(a->GetTransform().Position().x, 8.0f, 0.3f);
    EXPECT_NEAR(b->GetTransform().Position().x, -8.0f, 0.3f);
    EXPECT_TRUE(ctx.Errors().empty());
  }
}

}  // namespace

namespace {

// Sixteen agents on a ring each cross to the opposite side, so they all meet in the middle at
// once: they steer round one another, never stand inside one another, and all arrive.
TEST(NavigationCrowd, ManyAgentsMeetingInTheMiddleKeepApartAndArrive) {
  constexpr int kAgents = 16;
  constexpr float kRing = 9.0f;
  testing_support::TestContext ctx;
  std::vector<NavMeshAgent*> agents;
  std::vector<Vector3> goals;
  ctx.LoadScene([&](Scene& s) {
    MakeBox(s, "floor", Vector3(0, -0.5f, 0), Vector3(30, 1, 30), false);
    for (int i = 0; i < kAgents; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / kAgents;
      SceneObject& o = s.CreateObject("walker" + std::to_string(i));
      o.GetTransform().SetPosition(Vector3(std::cos(a), 0.0f, std::sin(a)) * kRing);
      agents.push_back(&o.AddComponent<NavMeshAgent>());
      goals.push_back(Vector3(-std::cos(a), 0.0f, -std::sin(a)) * kRing);
    }
  });
  EXPECT_EQ(NavMesh::Current().Crowd().PlacedCount(), static_cast<std::size_t>(kAgents));
  for (int i = 0; i < kAgents; ++i) ASSERT_TRUE(agents[i]->SetDestination(goals[i]));
  float closest = 1e9f;
  bool anyMoving = true;
  for (int frame = 0; frame < 60 * 30 && anyMoving; ++frame) {
    ctx.StepFrames(1);
    anyMoving = false;
    for (int i = 0; i < kAgents; ++i) {
      anyMoving = anyMoving || agents[i]->HasPath();
      const Vector3 p = agents[i]->GetTransform().Position();
      for (int j = i + 1; j < kAgents; ++j) {
        const Vector3 q = agents[j]->GetTransform().Position();
        closest = std::min(closest, glm::length(Vector3(p.x - q.x, 0.0f, p.z - q.z)));
      }
    }
  }
  EXPECT_GT(closest, 0.6f) << "two agents of radius 0.5 stood inside each other";
  for (int i = 0; i < kAgents; ++i) {
    const Vector3 p = agents[i]->GetTransform().Position();
    EXPECT_LT(glm::length(Vector3(p.x - goals[i].x, 0.0f, p.z - goals[i].z)), 0.5f) << "agent " << i;
    EXPECT_FALSE(agents[i]->HasPath()) << "agent " << i << " still " << agents[i]->RemainingDistance() << " m away";
  }
  EXPECT_TRUE(ctx.Errors().empty());
}

// Only a scene load bakes: an agent that appears in a scene without a surface waits (with a
// warning) instead of baking on its frame, and a surface baked by hand places it.
TEST(NavigationCrowd, NoBakeOnAFrame) {
  testing_support::TestContext ctx;
  ctx.LoadScene([&](Scene& s) { MakeBox(s, "floor", Vector3(0, -0.5f, 0), Vector3(20, 1, 20), false); });
  SceneObject& late = ctx.runtime().Scenes().Active().CreateObject("late");
  NavMeshAgent& agent = late.AddComponent<NavMeshAgent>();
  ctx.StepFrames(2);
  EXPECT_FALSE(NavMesh::Current().HasSurface());
  EXPECT_FALSE(agent.IsOnNavMesh());
  EXPECT_TRUE(ctx.Logged("wait for a walkable surface"));
  ASSERT_TRUE(NavMesh::Current().Build());
  EXPECT_TRUE(agent.IsOnNavMesh());
  EXPECT_TRUE(agent.SetDestination(Vector3(4, 0, 0)));
  ctx.StepFrames(120);
  EXPECT_NEAR(late.GetTransform().Position().x, 4.0f, 0.2f);
}

// Code that moves the object (a respawn, a teleport) puts the agent there, and it walks on
// from there to its destination.
// Left to move its object by itself, the agent only steers: its object stays where it is put,
// its velocity says where the crowd would take it, and Move() walks it along the surface,
// round the block and never through it or off the floor's edge.
TEST_F(Navigation, AnAgentThatLeavesItsObjectAloneSteersAndMoveWalksItOnTheSurface) {
  agent_->SetUpdatePosition(false);
  ASSERT_TRUE(agent_->SetDestination(Vector3(6, 0, 0)));
  ctx_.StepFrames(30);
  EXPECT_LT(glm::length(walker_->GetTransform().Position() - Vector3(-6, 0, 0)), 1e-3f) << "the crowd left it alone";
  EXPECT_GT(glm::length(agent_->Velocity()), 1.0f) << "but steered it";
  bool cutThrough = false;
  for (int i = 0; i < 60 * 12 && agent_->HasPath(); ++i) {
    ASSERT_TRUE(agent_->Move(agent_->Velocity() / 60.0f));
    ctx_.StepFrames(1);
    const Vector3 p = walker_->GetTransform().Position();
    cutThrough = cutThrough || (std::abs(p.x) < 1.0f && std::abs(p.z) < 4.0f);
  }
  const Vector3 end = walker_->GetTransform().Position();
  EXPECT_NEAR(end.x, 6.0f, 0.3f);
  EXPECT_NEAR(end.z, 0.0f, 0.3f);
  EXPECT_FALSE(cutThrough);
  // Walked at the block and at the floor's edge, it stops at the surface's edge.
  agent_->ResetPath();
  for (int i = 0; i < 60; ++i) agent_->Move(Vector3(-0.2f, 0.0f, 0.0f));
  EXPECT_GT(walker_->GetTransform().Position().x, 1.0f) << "not into the block";
  for (int i = 0; i < 60; ++i) agent_->Move(Vector3(0.2f, 0.0f, 0.0f));
  EXPECT_LT(walker_->GetTransform().Position().x, 10.0f) << "not off the floor";
  ctx_.StepFrames(5);
  EXPECT_LT(walker_->GetTransform().Position().x, 10.0f) << "and the crowd keeps it where it was walked";
  EXPECT_TRUE(ctx_.Errors().empty());
}

TEST_F(Navigation, AgentFollowsItsObjectWhenCodeMovesIt) {
  ASSERT_TRUE(agent_->SetDestination(Vector3(6, 0, 6)));
  ctx_.StepFrames(20);
  walker_->GetTransform().SetPosition(Vector3(5, 0, -7));
  ctx_.StepFrames(1);
  const Vector3 put = walker_->GetTransform().Position();
  EXPECT_LT(glm::length(Vector3(put.x - 5.0f, 0.0f, put.z + 7.0f)), 0.2f);
  for (int i = 0; i < 60 * 10 && agent_->HasPath(); ++i) ctx_.StepFrames(1);
  EXPECT_NEAR(walker_->GetTransform().Position().x, 6.0f, 0.2f);
  EXPECT_NEAR(walker_->GetTransform().Position().z, 6.0f, 0.2f);
}

}  // namespace

namespace {

// Far from the focus (the player) agents move a lane at a time and coast in between; they
// still keep apart when they meet inside a block (lanes are blocks, and a block's edge lies
// on z = 0, so they meet at z = 20), arrive, and one walking in towards the focus changes
// lanes on the way without losing its path.
TEST(NavigationCrowd, FarAgentsMovingInLanesKeepApartAndArrive) {
  testing_support::TestContext ctx;
  NavMeshAgent* a = nullptr;
  NavMeshAgent* b = nullptr;
  NavMeshAgent* inbound = nullptr;
  SceneObject* player = nullptr;
  auto agentAt = [](Scene& s, const char* name, Vector3 at) {
    SceneObject& o = s.CreateObject(name);
    o.GetTransform().SetPosition(at);
    return &o.AddComponent<NavMeshAgent>();
  };
  ctx.LoadScene([&](Scene& s) {
    MakeBox(s, "floor", Vector3(60, -0.5f, 10), Vector3(150, 1, 40), false);
    player = &s.CreateObject("player");
    a = agentAt(s, "a", Vector3(100, 0, 20));
    b = agentAt(s, "b", Vector3(120, 0, 20.2f));
    inbound = agentAt(s, "inbound", Vector3(110, 0, 8));
  });
  NavMesh::Current().Crowd().SetFocus(player);
  ctx.StepFrames(20);  // sorted into their lanes
  ASSERT_TRUE(a->SetDestination(Vector3(120, 0, 20)));
  ASSERT_TRUE(b->SetDestination(Vector3(100, 0, 20.2f)));
  ASSERT_TRUE(inbound->SetDestination(Vector3(10, 0, 8)));
  float closest = 1e9f;
  for (int i = 0; i < 60 * 40 && (a->HasPath() || b->HasPath() || inbound->HasPath()); ++i) {
    ctx.StepFrames(1);
    const Vector3 pa = a->GetTransform().Position(), pb = b->GetTransform().Position();
    closest = std::min(closest, glm::length(Vector3(pa.x - pb.x, 0.0f, pa.z - pb.z)));
  }
  EXPECT_GT(closest, 0.6f) << "they kept apart";
  EXPECT_NEAR(a->GetTransform().Position().x, 120.0f, 0.6f);
  EXPECT_NEAR(b->GetTransform().Position().x, 100.0f, 0.6f);
  EXPECT_NEAR(inbound->GetTransform().Position().x, 10.0f, 0.3f);
  EXPECT_NEAR(inbound->GetTransform().Position().z, 8.0f, 0.3f);
  EXPECT_FALSE(inbound->HasPath());
  EXPECT_TRUE(ctx.Errors().empty());
}

}  // namespace

namespace {

// A scene loaded again gets its surface back from the last bake, so the key must tell
// geometries apart: a block moved between loads moves the hole in the surface with it.
TEST(NavigationBake, ReloadedSceneGetsTheSurfaceOfItsOwnGeometry) {
  testing_support::TestContext ctx;
  float blockX = 0.0f;
  ctx.runtime().Scenes().Register(1, "blocks", [&](Scene& s) {
    MakeBox(s, "floor", Vector3(0, -0.5f, 0), Vector3(20, 1, 20), false);
    MakeBox(s, "block", Vector3(blockX, 1, 0), Vector3(4, 2, 4), false);
    NavMesh::RequestBake();
  });
  auto groundAt = [](float x) {
    NavMeshHit hit;
    return NavMesh::SamplePosition(Vector3(x, 0, 0), hit, 0.5f);
  };
  for (float x : {-5.0f, 5.0f, -5.0f}) {
    SCOPED_TRACE(x);
    blockX = x;
    ctx.runtime().Scenes().LoadNow(1);
    ASSERT_TRUE(NavMesh::Current().HasSurface());
    EXPECT_FALSE(groundAt(x)) << "under the block";
    EXPECT_TRUE(groundAt(-x)) << "where the block was last time";
  }
}

}  // namespace
