#include "app/WalkBot.h"

#include <algorithm>
#include <cmath>

#include "engine/input/InputState.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/combat/PlayerLookup.h"
#include "game/rideables/JetCustomControl.h"
#include "game/rideables/SwimController.h"

namespace app {

namespace {

constexpr float kBlockPitch = 40.0f;    // the city's streets run every 40 m each way
constexpr float kCorridor = 9.0f;  // from a street's middle to the houses beyond its pavements
// From a street's middle to the walking line of its pavement: clear of the houses, and on the
// south or west side, away from the traffic-light posts on the junctions' north-east corners.
constexpr float kPavement = 7.2f;
constexpr float kOnLine = 0.6f;    // this near a walking line is on it
constexpr float kHeadway = 0.8f;   // metres: less than this in kStalled seconds is stuck
constexpr double kStalled = 1.5;
constexpr double kDetour = 1.2;    // seconds walked aside
constexpr float kRunFrom = 20.0f;  // metres from the target: further off it runs
constexpr const char* kRunButton = "Gamepad West";

float Flat(const engine::Vector3& v) { return std::hypot(v.x, v.z); }

// The nearest line of streets (a multiple of the block pitch) to `v`.
float StreetLine(float v) { return std::round(v / kBlockPitch) * kBlockPitch; }

}  // namespace

bool WalkBot::PlayerPlace(engine::Vector3& place) {
  engine::SceneObject* player = game::PlayerLookup::Tagged();
  if (player == nullptr) return false;
  place = player->GetTransform().Position();
  return true;
}

bool WalkBot::WalkTo(const std::string& target) {
  if (engine::FindObjectOfType<game::JetCustomControl>() != nullptr) {
    const bool there = flyer_.FlyTo(target);
    lost_ = flyer_.Lost();
    return there;
  }
  flyer_.LetGo();
  engine::SceneObject* goal = engine::FindObject(target);
  engine::SceneObject* player = game::PlayerLookup::Tagged();
  lost_ = goal == nullptr;
  if (lost_ || player == nullptr) {  // no form in play yet (still coming down): wait for it
    LetGo();
    return false;
  }
  const engine::Vector3 at = player->GetTransform().Position();
  const engine::Vector3 to = goal->GetTransform().Position();
  const engine::Vector3 gap(to.x - at.x, 0.0f, to.z - at.z);
  if (Flat(gap) < kThere) {
    LetGo();
    return true;
  }
  // It keeps to the pavements: along an avenue's pavement to the target's line, then across
  // along the cross street. The pavement it walks is the target's own x when the target stands
  // by that avenue, else the west pavement of the avenue nearest it; to get over to another
  // avenue it goes along the south pavement of the nearest cross street.
  const float toLine = StreetLine(to.x);
  const float walkX = std::abs(to.x - toLine) < kCorridor ? to.x : toLine - kPavement;
  const auto sign = [](float v) { return v < 0.0f ? -1.0f : 1.0f; };
  engine::Vector3 way(gap.x, 0.0f, gap.z);
  // Swimming, there are no streets to keep to: straight for it.
  const auto* swim = player->GetComponent<game::SwimController>();
  const bool swimming = swim != nullptr && swim->IsSwimming();
  if (!swimming && std::abs(gap.z) > kThere * 0.5f) {
    if (std::abs(walkX - at.x) < kOnLine) {
      way = {(walkX - at.x) * 0.5f, 0.0f, sign(gap.z)};  // up the pavement
    } else if (std::abs(StreetLine(at.x) - toLine) < 1.0f) {
      way = {walkX - at.x, 0.0f, sign(gap.z)};  // over to it on the way, in the same avenue
    } else {
      const float zLine = StreetLine(at.z);
      const float walkZ = zLine - kPavement;
      way = std::abs(at.z - walkZ) < kOnLine ? engine::Vector3(sign(walkX - at.x), 0.0f, (walkZ - at.z) * 0.5f)
                                             : engine::Vector3(0.0f, 0.0f, walkZ - at.z);
    }
  }
  way /= std::max(Flat(way), 1e-4f);
  way = AroundObstacles(at, way);

  engine::Vector3 view(0.0f, 0.0f, 1.0f);
  if (const engine::Camera* camera = engine::Camera::Main()) {
    const engine::Vector3 f = camera->GetTransform().Forward();
    if (Flat(f) > 1e-4f) view = engine::Vector3(f.x, 0.0f, f.z) / Flat(f);
  }
  const engine::Vector3 right(view.z, 0.0f, -view.x);
  // Running while far off; slow for the last metres, so it stops on the spot rather than past it.
  SetRun(Flat(gap) > kRunFrom);
  const float pace = std::clamp(Flat(gap) / 4.0f, 0.35f, 1.0f);
  SetStick(engine::Vector2(glm::dot(way, right), glm::dot(way, view)) * pace);
  return false;
}

engine::Vector3 WalkBot::AroundObstacles(const engine::Vector3& at, const engine::Vector3& way) {
  const double now = engine::Time::RealSinceStart();
  const engine::Vector3 aside = engine::Vector3(way.z, 0.0f, -way.x) * detourSide_;
  if (now < detourUntil_) return aside;
  if (progressAt_ < 0.0 || Flat(at - progressFrom_) > kHeadway) {
    progressFrom_ = at;
    progressAt_ = now;
  } else if (now - progressAt_ > kStalled) {
    detourSide_ = -detourSide_;
    detourUntil_ = now + kDetour;
    progressAt_ = detourUntil_;
    return -aside;
  }
  return way;
}

void WalkBot::Forward() { SetStick(engine::Vector2(0.0f, 1.0f)); }

void WalkBot::SetStick(const engine::Vector2& move) { hands_.SetSticks(move); }

void WalkBot::SetRun(bool run) { hands_.HoldKey(kRunButton, run); }

void WalkBot::LetGo() {
  flyer_.LetGo();
  hands_.LetGo();
}

}  // namespace app
