#include "game/combat/AgentSteering.h"

#include <algorithm>
#include <cmath>

#include "engine/navigation/NavMeshAgent.h"
#include "kits/third_person/ThirdPersonController.h"

namespace game {

namespace {
constexpr float kStill = 0.05f;  // m/s: slower than this is standing
}  // namespace

kits::ControlState AgentSteering::Walk(const engine::NavMeshAgent& agent, const kits::ThirdPersonController& walker) {
  kits::ControlState c;
  const engine::Vector3 v = agent.Velocity();
  const float speed = std::sqrt(v.x * v.x + v.z * v.z);
  if (!(speed > kStill) || !(walker.runSpeed > 0.0f)) return c;
  c.hasViewYaw = true;
  c.viewYaw = glm::degrees(std::atan2(v.x, v.z));
  c.throttle = std::min(speed / walker.runSpeed, 1.0f);
  c.run = true;
  return c;
}

void AgentSteering::LookAt(kits::ControlState& c, const engine::Vector3& from, const engine::Vector3& at) {
  const engine::Vector3 d(at.x - from.x, 0.0f, at.z - from.z);
  if (glm::length(d) < 1e-5f) return;  // standing on it: no way to face it
  // The walk in the world, from the old view's axes...
  float walkX = 0.0f, walkZ = 0.0f;
  if (c.hasViewYaw) {
    const float old = glm::radians(c.viewYaw);
    walkX = std::sin(old) * c.throttle + std::cos(old) * c.steer;
    walkZ = std::cos(old) * c.throttle - std::sin(old) * c.steer;
  }
  // ...onto the new one's.
  const float yaw = std::atan2(d.x, d.z);
  c.hasViewYaw = true;
  c.viewYaw = glm::degrees(yaw);
  c.throttle = std::sin(yaw) * walkX + std::cos(yaw) * walkZ;
  c.steer = std::cos(yaw) * walkX - std::sin(yaw) * walkZ;
  c.aim = true;
}

}  // namespace game
