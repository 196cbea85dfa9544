#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/messaging/Messages.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "game/Messages.h"
#include "game/combat/AIContoller.h"
#include "kits/traffic/AIVehicle.h"
#include "kits/traffic/Node.h"
#include "kits/traffic/TrafficManager.h"
#include "kits/traffic/TrafficSpawner.h"
#include "kits/weapon_effects/Launcher.h"
#include "kits/weapon_effects/ProjectilePool.h"
#include "tests/game/session/CityWorld.h"

namespace {

using engine::Vector3;

// Distance from a point to the nearest street's middle line (streets every 40 m each way).
float OffStreet(const Vector3& p) {
  auto off = [](float v) { return std::abs(v - 40.0f * std::round(v / 40.0f)); };
  return std::min(off(p.x), off(p.z));
}

kits::TrafficSpawner& PutTraffic(int count) {
  auto& spawner = engine::CreateObject("TrafficSpawner").AddComponent<kits::TrafficSpawner>();
  spawner.manager = engine::FirstRegistered<kits::TrafficManager>();
  spawner.count = count;
  return spawner;
}

TEST(CityTraffic, CarsDriveTheStreetsRealVehiclesNearThePlayerMovedFurtherOut) {
  session_testing::CityWorld city({0, 0});
  city.Land();
  // The road network lies over the streets: a node at every crossing of the 7 x 7 grid on each
  // of its two streets, each junction's two nodes crossing each other.
  const auto nodes = engine::Registered<kits::Node>();
  ASSERT_EQ(nodes.size(), 98u);
  for (const kits::Node* n : nodes) {
    EXPECT_LT(OffStreet(n->Position()), 0.01f);
    EXPECT_EQ(n->crossings.size(), 1u);
  }
  auto* manager = engine::FirstRegistered<kits::TrafficManager>();
  ASSERT_NE(manager, nullptr);
  ASSERT_EQ(manager->Focus(), city.Main().CurrentRobot());
  // The focus follows the player the city is built around, whichever form names itself that.
  game::AIContoller& controller = *game::AIContoller::manager;
  engine::SceneObject& elsewhere = engine::CreateObject("Elsewhere");
  controller.player = &elsewhere;
  city.Frames(3);
  EXPECT_EQ(manager->Focus(), &elsewhere);
  controller.player = city.Main().CurrentRobot();
  city.Frames(3);
  ASSERT_EQ(manager->Focus(), city.Main().CurrentRobot());

  kits::TrafficSpawner& spawner = PutTraffic(60);
  city.Simulate(1.0);
  ASSERT_EQ(spawner.Alive(), 60);
  std::vector<kits::AIVehicle*> cars = engine::Registered<kits::AIVehicle>();
  std::vector<Vector3> last;
  for (const kits::AIVehicle* v : cars) last.push_back(v->GetTransform().Position());
  std::vector<float> travelled(cars.size(), 0.0f);
  const Vector3 robot = city.Main().CurrentRobot()->GetTransform().Position();
  for (int second = 0; second < 30; ++second) {
    city.Simulate(1.0);
    for (std::size_t i = 0; i < cars.size(); ++i) {
      const kits::AIVehicle* v = cars[i];
      const Vector3 at = v->GetTransform().Position();
      travelled[i] += glm::length(at - last[i]);
      last[i] = at;
      // Within the 12 m street (the ramps in some lanes can throw a real vehicle a little wide).
      ASSERT_LT(OffStreet(at), 6.0f) << "on a street: " << at.x << ", " << at.z << " driven " << v->IsDriven() << " held " << v->IsHeldMoved() << " t " << second;
      const float d = glm::length(Vector3(at.x - robot.x, 0.0f, at.z - robot.z));
      if (d < manager->nearRange - 2.0f) {
        // (A driven car that got stuck on something, a ramp's high end, is moved for a while.)
        EXPECT_TRUE(v->IsDriven() || v->IsHeldMoved()) << "near at " << d << " m";
      } else if (d > manager->farRange + 5.0f) {
        EXPECT_FALSE(v->IsDriven()) << "far at " << d << " m";
      }
      EXPECT_EQ(v->Owner().GetComponent<engine::Rigidbody>()->IsKinematic(), !v->IsDriven());
    }
  }
  EXPECT_GT(manager->DrivenCount(), 0u) << "some traffic passes the player";
  // Nobody is stuck for good at a junction: every car got somewhere in the 30 s.
  for (std::size_t i = 0; i < cars.size(); ++i) EXPECT_GT(travelled[i], 60.0f) << "car " << i;
  EXPECT_TRUE(city.menu.ctx.Errors().empty()) << city.menu.ctx.Errors().front();
}

// Hears the game's damage message.
class DamageProbe final : public engine::Component {
 public:
  std::vector<game::DamagePack> hits;
  void OnCreate() override {
    engine::ReceiveMessage(*this, game::messages::ApplyDamage, [this](const game::DamagePack& d) { hits.push_back(d); });
  }
};

TEST(CityTraffic, AShotFromThePlayerHitsATrafficCarAndHandsItTheGamesDamageOnce) {
  session_testing::CityWorld city({0, 0});
  city.Land();
  PutTraffic(40);
  city.Simulate(3.0);
  engine::SceneObject& robot = *city.Main().CurrentRobot();
  auto& pool = engine::CreateObject("Shots").AddComponent<kits::ProjectilePool>();
  pool.capacity = 8;
  pool.delivery = kits::SendUpwards(game::messages::ApplyDamage,
                                    [](const kits::ShotHit& h) { return game::DamagePack{h.damage, h.owner}; });
  engine::SceneObject& muzzle = engine::CreateObject("Gun", &robot.GetTransform());
  muzzle.GetTransform().SetLocalPosition({0.0f, 1.5f, 0.0f});
  auto& gun = muzzle.AddComponent<kits::Launcher>();
  gun.pool = &pool;
  gun.owner = &robot;
  gun.shot.damage = 25;
  gun.shot.speed = 400.0f;
  city.Frames(1);
  // The nearest car in clear view, near (a vehicle) or far (moved, on a layer nothing collides
  // with), aimed at where it will be when the shot gets there.
  kits::AIVehicle* target = nullptr;
  Vector3 aim(0.0f);
  float nearest = 110.0f;
  for (kits::AIVehicle* v : engine::Registered<kits::AIVehicle>()) {
    const Vector3 at = v->GetTransform().Position() + Vector3(0.0f, 0.5f, 0.0f);
    const float distance = glm::length(at - gun.Muzzle());
    engine::RaycastHit hit;
    if (distance < nearest && engine::Physics::Raycast(gun.Muzzle(), at - gun.Muzzle(), hit, 110.0f) &&
        hit.rigidbody == v->Owner().GetComponent<engine::Rigidbody>()) {
      target = v;
      nearest = distance;
      aim = at + v->Heading() * (v->Speed() * distance / gun.shot.speed);
    }
  }
  ASSERT_NE(target, nullptr) << "some car in view of the robot";
  auto& probe = target->Owner().AddComponent<DamageProbe>();
  ASSERT_EQ(gun.FireAt(aim), 1);
  city.Simulate(1.0);
  ASSERT_EQ(probe.hits.size(), 1u);
  EXPECT_EQ(probe.hits[0].Damage, 25);
  EXPECT_EQ(probe.hits[0].Owner.Get(), &robot);
  EXPECT_EQ(pool.InFlight(), 0u);
}

}  // namespace
