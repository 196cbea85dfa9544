#include <gtest/gtest.h>

#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/World.h"
#include "tests/game/session/CityWorld.h"

namespace {

using engine::NavMesh;

// The city and the winter city come with their walkable surface: it is baked while the scene
// loads, so the first enemy to appear is placed at once instead of stalling its frame on a bake.
TEST(CityNavigation, SurfaceIsBakedWhenTheCityLoads) {
  for (int mode : {0, 4}) {  // the city, the winter city
    SCOPED_TRACE(mode);
    session_testing::CityWorld world({mode, 0, 0, 0});
    NavMesh* nav = NavMesh::Find();
    ASSERT_NE(nav, nullptr);
    EXPECT_TRUE(nav->HasSurface());
    EXPECT_GT(nav->PolygonCount(), 10u);
    // Nothing asked for it but the scene itself (the city's squid fight has its sleepers
    // standing on it already; winter has no arena).
    if (mode == 4) {
      EXPECT_EQ(nav->Crowd().AgentCount(), 0u);
    }

    world.Land();
    engine::NavMeshHit street;
    ASSERT_TRUE(NavMesh::SamplePosition(world.Main().CurrentRobot()->GetTransform().Position(), street, 4.0f));
    engine::SceneObject& enemy = engine::CreateObject("Enemy");
    enemy.GetTransform().SetPosition(street.position);
    auto& agent = enemy.AddComponent<engine::NavMeshAgent>();
    EXPECT_TRUE(agent.IsOnNavMesh()) << "placed on activation, no bake needed";
    EXPECT_TRUE(agent.SetDestination(street.position + engine::Vector3(3.0f, 0.0f, 0.0f)) ||
                agent.SetDestination(street.position + engine::Vector3(0.0f, 0.0f, 3.0f)));
    world.Frames(60);
    EXPECT_TRUE(agent.IsOnNavMesh());
    EXPECT_GT(glm::length(enemy.GetTransform().Position() - street.position), 0.5f);
  }
}

}  // namespace
