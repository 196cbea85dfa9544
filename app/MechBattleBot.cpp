/*
 * Plays a mech battle through two sticks and two fire keys. Each call of Frame looks up the
 * player's mech and its nearest enemy afresh, measures the angles from the torso's sights to a
 * point above the enemy's origin, and turns them into stick and key states passed on to `hands_`.
 * Nothing found in the scene is kept between frames except the target's address, used to log a
 * change. Summary has to be given the same clock as Frame.
 */
#include "app/MechBattleBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/input/InputState.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/vehicle_combat/GameAgent.h"
#include "game/vehicle_combat/Vehicle.h"
#include "game/vehicle_combat/engines/GimbalController.h"
#include "game/vehicle_combat/radar/Team.h"
#include "game/vehicle_combat/radar/Trackable.h"

namespace app {

namespace k = tarsk::kestrel;

namespace {

constexpr const char* kGunKey = "Left Ctrl";
constexpr const char* kCannonKey = "Left Alt";
constexpr float kCloseIn = 30.0f;    // metres: walks in to this
constexpr float kBackOff = 14.0f;    // and backs away inside this
constexpr float kFireWithin = 7.0f;  // degrees off the sights
constexpr float kRange = 120.0f;
constexpr float kChestHeight = 4.2f;

const k::radar::Team* TeamOf(const k::Vehicle& v) {
  const auto* t = v.Owner().GetComponent<k::radar::Trackable>();
  return t != nullptr ? t->GetTeam() : nullptr;
}

// A dead agent is skipped, so this gives null until the player is alive again, and Frame idles
// meanwhile.
k::Vehicle* PlayerMech() {
  for (k::GameAgent* agent : engine::FindObjectsOfType<k::GameAgent>()) {
    if (agent->isPlayer && !agent->isDead) return agent->GetVehicle();
  }
  return nullptr;
}

const k::Vehicle* NearestEnemy(const k::Vehicle& self) {
  const k::radar::Team* mine = TeamOf(self);
  const k::Vehicle* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const k::Vehicle* v : engine::FindObjectsOfType<k::Vehicle>()) {
    if (v == &self || v->Destroyed() || !k::radar::IsHostile(mine, TeamOf(*v))) continue;
    const float d = glm::length(v->GetTransform().Position() - self.GetTransform().Position());
    if (d < bestDistance) {
      bestDistance = d;
      best = v;
    }
  }
  return best;
}

// Signed degrees to turn `from` toward `to` about the vertical, + to the right.
float YawTo(const engine::Vector3& from, const engine::Vector3& to) {
  const float a = std::atan2(from.x, from.z), b = std::atan2(to.x, to.z);
  // Headings run from -180 to 180, so their difference can reach 360 either way: from 170 to -170
  // gives -340, which the loops bring to 20, a short turn to the right.
  float d = (b - a) * 57.29578f;
  while (d > 180.0f) d -= 360.0f;
  while (d < -180.0f) d += 360.0f;
  return d;
}

std::string TextOf(const char* name) {
  engine::SceneObject* o = engine::FindObject(name);
  const engine::Text* t = o != nullptr ? o->GetComponent<engine::Text>() : nullptr;
  // A missing object, or one without a Text, gives an empty string, so Scoreboard still prints
  // that row, only blank.
  return t != nullptr ? t->GetText() : std::string();
}

}  // namespace

void MechBattleBot::Frame(double now) {
  if (start_ < 0.0) start_ = now;
  // The first call has no earlier frame to measure from, so it counts zero seconds.
  const double dt = lastFrame_ < 0.0 ? 0.0 : now - lastFrame_;
  lastFrame_ = now;
  k::Vehicle* self = PlayerMech();
  const auto* gimbal = self != nullptr ? self->Owner().GetComponent<k::GimbalController>() : nullptr;
  const engine::SceneObject* sights = gimbal != nullptr ? gimbal->VerticalPivot() : nullptr;
  const k::Vehicle* target = self != nullptr && !self->Destroyed() ? NearestEnemy(*self) : nullptr;
  if (sights == nullptr || target == nullptr) {
    if (target_ != nullptr) engine::Log::Info("[mech-bot] no target: waits");
    target_ = nullptr;
    // Sticks and keys are put to rest here because the last frame may have left them held;
    // otherwise the mech could go on walking and firing with no target.
    SetSticks(engine::Vector2(0.0f), engine::Vector2(0.0f));
    HoldKey(kGunKey, false);
    HoldKey(kCannonKey, false);
    return;
  }
  if (target != target_) {
    engine::Log::Info("[mech-bot] goes for " + target->Owner().Name());
    target_ = target;
  }
  const engine::Transform& eye = sights->GetTransform();
  const engine::Vector3 aim = target->GetTransform().Position() + engine::Vector3(0.0f, kChestHeight, 0.0f);
  const engine::Vector3 to = aim - eye.Position();
  const float yaw = YawTo(eye.Forward(), to);
  const float flatTo = std::hypot(to.x, to.z), flatFwd = std::hypot(eye.Forward().x, eye.Forward().z);
  // Pitch is the difference of two elevations above the horizontal, each taken against its own
  // flat length, so it does not depend on the yaw still to be turned.
  const float pitch = (std::atan2(to.y, flatTo) - std::atan2(eye.Forward().y, flatFwd)) * 57.29578f;
  // The stick follows the error in proportion and is full at 25 degrees of yaw or 15 of pitch: 10
  // degrees to the right gives 0.4, 40 gives 1.
  const engine::Vector2 look(std::clamp(yaw / 25.0f, -1.0f, 1.0f), std::clamp(pitch / 15.0f, -1.0f, 1.0f));
  engine::Vector3 flat = target->GetTransform().Position() - self->GetTransform().Position();
  flat.y = 0.0f;
  const float distance = glm::length(flat);
  float forward = 0.0f;
  // Between 14 and 30 metres neither test holds and the mech stands still; the gap keeps it from
  // rocking back and forth about a single distance.
  if (distance > kCloseIn) forward = 1.0f;
  if (distance < kBackOff) forward = -0.6f;
  SetSticks(engine::Vector2(0.0f, forward), look);
  const bool fire = glm::length(to) < kRange && engine::AngleDegrees(eye.Forward(), to) < kFireWithin;
  HoldKey(kGunKey, fire);
  HoldKey(kCannonKey, fire);
  if (fire) firingSeconds_ += dt;
}

void MechBattleBot::SetSticks(const engine::Vector2& move, const engine::Vector2& look) { hands_.SetSticks(move, look); }

void MechBattleBot::HoldKey(const std::string& key, bool held) { hands_.HoldKey(key, held); }

void MechBattleBot::LetGo() { hands_.LetGo(); }

std::string MechBattleBot::Summary(double now) const {
  char line[96];
  std::snprintf(line, sizeof line, "%.1f s in the fight, %.1f s firing", start_ < 0.0 ? 0.0 : now - start_,
                firingSeconds_);
  return line;
}

std::string MechBattleBot::Scoreboard() {
  std::string board = TextOf("ResultTitle") + ", blue " + TextOf("BlueTeamFinalScoreText") + " : red " +
                      TextOf("RedTeamFinalScoreText");
  board += "\n  " + TextOf("PlayerKill");
  for (const char* name : {"FriendlyKills0", "FriendlyKills1"}) board += "\n  " + TextOf(name);
  board += "\n  team total " + TextOf("PlayerTeamKill");
  for (const char* name : {"EnemyKills0", "EnemyKills1", "EnemyKills2"}) board += "\n  " + TextOf(name);
  board += "\n  team total " + TextOf("EnemyTeamKill");
  return board;
}

}  // namespace app
