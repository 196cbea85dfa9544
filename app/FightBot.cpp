#include "app/FightBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/combat/DamageManager.h"
#include "game/combat/HealthBoostingMachine.h"
#include "game/combat/PlayerLookup.h"
#include "game/missions/GameOverTrigger.h"
#include "game/missions/gameOverScript.h"
#include "game/session/MainManager.h"
#include "kits/third_person/CharacterHealth.h"
#include "kits/third_person/ThirdPersonController.h"

namespace app {

namespace {
constexpr float kCloseEnough = 2.2f;    // walks no closer: the enemy's own body is in the way
constexpr float kRunBeyond = 20.0f;     // runs to enemies farther than this
constexpr float kSeeFarthest = 400.0f;  // enemies beyond this are not worth the walk
constexpr float kKeepTarget = 5.0f;     // metres nearer another enemy must be to be gone for instead
constexpr float kHighAbove = 8.0f;      // metres above the robot beyond which no power reaches
constexpr float kLowHealth = 0.35f;     // share of full health that sends it to a station
constexpr float kHealed = 0.9f;
constexpr float kLookDeadZone = 8.0f;   // degrees the view may be off before it turns
constexpr double kStuckAfter = 1.5;     // seconds of pushing the stick without getting anywhere
constexpr double kDetour = 1.2;
constexpr double kGunSpinEvery = 6.0;
constexpr double kPlanPatience = 4.0;   // seconds the power it means to use may stay out of reach
constexpr float kThickOfIt = 25.0f;     // an enemy this close is the fight
constexpr const char* kRun = "Gamepad West";
constexpr float kHazardClear = 6.0f;    // metres it keeps from a hazard's middle

float Flat(const engine::Vector3& v) { return std::sqrt(v.x * v.x + v.z * v.z); }

// Degrees from heading `from` to the flat direction `to`, -180..180, + to the right.
float TurnTo(const engine::Vector3& from, const engine::Vector3& to) {
  const float a = std::atan2(from.x, from.z), b = std::atan2(to.x, to.z);
  return std::remainder(glm::degrees(b - a), 360.0f);
}

std::string Metres(float m) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f m", static_cast<double>(m));
  return text;
}
}  // namespace

struct FightBot::Sight {
  engine::Vector3 place{0.0f};
  engine::Vector3 facing{0.0f, 0.0f, 1.0f};  ///< the robot's, flat
  engine::Vector3 view{0.0f, 0.0f, 1.0f};    ///< the camera's, flat: the left stick's forward
  bool enemy = false;
  engine::Vector3 enemyAt{0.0f};
  float enemyDistance = 0.0f;
  std::string enemyName;
  const engine::SceneObject* enemyObject = nullptr;
  int inBlastReach = 0;
  float health = 1.0f;  ///< share of full health
  bool station = false;
  engine::Vector3 stationAt{0.0f};
  std::string stationName;
  const engine::SceneObject* stationObject = nullptr;
};

FightBot::FightBot(Clicker clicker)
    : clicker_(std::move(clicker)),
      // The reaches sit inside each power's own (blast and grab 15 m, whirl 6 m, the hammer's
      // magnet 20 m ahead, the hands just in front), since the enemy keeps moving until the
      // power's key frame; the busy times are each power's moves.
      powers_{{"BlastButton", 11.0f, 180.0f, 1.2},
              {"WhirlButton", 5.0f, 180.0f, 1.1},
              {"GrabButton", 11.0f, 180.0f, 2.5},
              {"HammerButton", 12.0f, 25.0f, 1.6},
              {"ThrowButton", 3.5f, 40.0f, 2.5}} {}

bool FightBot::See(Sight& sight) const {
  game::MainManager* session = game::MainManager::instance.Get();
  if (session == nullptr || session->currentState != game::playerstate::robot) return false;
  engine::SceneObject* player = game::PlayerLookup::Tagged();
  if (player == nullptr) return false;
  const engine::Transform& body = player->GetTransform();
  sight.place = body.Position();
  engine::Vector3 facing = body.Forward();
  facing.y = 0.0f;
  if (Flat(facing) > 1e-4f) sight.facing = facing / Flat(facing);
  sight.view = sight.facing;
  if (auto* walker = player->GetComponent<kits::ThirdPersonController>()) {
    if (engine::SceneObject* camera = walker->viewpoint.Get()) {
      engine::Vector3 view = camera->GetTransform().Forward();
      view.y = 0.0f;
      if (Flat(view) > 1e-4f) sight.view = view / Flat(view);
    }
  }
  if (auto* health = player->GetComponent<kits::CharacterHealth>(); health != nullptr && health->MaxHealth() > 0.0f) {
    sight.health = health->CurrentHealth() / health->MaxHealth();
  }

  float nearest = kSeeFarthest;
  engine::ForEachRegistered<game::DamageManager>([&](game::DamageManager& d) {
    if (!d.isEnemy || d.isDead || d.isPlayer) return;
    engine::SceneObject& enemy = d.Owner();
    // Knocked over, it is already done for: flying, and dead in a moment.
    if (auto* rb = enemy.GetComponent<engine::Rigidbody>(); rb != nullptr && !rb->IsKinematic()) return;
    const engine::Vector3 at = enemy.GetTransform().Position();
    // One flying high over the street is out of reach on foot until it comes down.
    if (at.y - sight.place.y > kHighAbove) return;
    const float distance = glm::length(at - sight.place);
    if (distance < 13.0f) ++sight.inBlastReach;
    // The one it is after keeps its place unless another is clearly nearer: no dithering
    // between two at about the same distance.
    const float rank = &enemy == goal_ ? distance - kKeepTarget : distance;
    if (rank >= nearest) return;
    nearest = rank;
    sight.enemy = true;
    sight.enemyAt = at;
    sight.enemyDistance = distance;
    sight.enemyName = enemy.Name();
    sight.enemyObject = &enemy;
  });

  float nearestStation = 1e9f;
  engine::ForEachRegistered<game::HealthBoostingMachine>([&](game::HealthBoostingMachine& m) {
    // Its trigger is off while it heals and for a while after.
    const engine::BoxCollider* trigger = m.boxCollider.Get();
    if (trigger == nullptr || !trigger->IsEnabled()) return;
    const engine::Vector3 at = m.Owner().GetTransform().Position();
    const float distance = Flat(at - sight.place);
    if (distance >= nearestStation) return;
    nearestStation = distance;
    sight.station = true;
    sight.stationAt = at;
    sight.stationName = m.Owner().Name();
    sight.stationObject = &m.Owner();
  });
  return true;
}

void FightBot::CountKills() {
  game::MainManager* session = game::MainManager::instance.Get();
  if (session == nullptr) return;
  const int count = session->totalRobotsKilled;
  if (killsSeen_ < 0 || count < killsSeen_) killsSeen_ = count;  // a new level counts from its start
  if (count == killsSeen_) return;
  kills_ += count - killsSeen_;
  killsSeen_ = count;
  engine::Log::Info("[fight] enemy down: " + std::to_string(kills_) + " killed, " +
                    std::to_string(session->pointsScored) + " points");
}

bool FightBot::AnswerOffers(double now) {
  struct Offer {
    const char* yes;  ///< taken while going to be healed, if set
    const char* no;
  };
  static constexpr Offer kOffers[] = {{"WatchVideoForHealthYesButton", "WatchVideoForHealthNoButton"},
                                      {nullptr, "ClosePickupPanelButton"},
                                      {nullptr, "DenyMissionButton"},
                                      {nullptr, "KungfuStickNoButton"}};
  constexpr double kAnswerEvery = 0.5;  // the panel's own animation runs before the next answer
  if (now - answered_ < kAnswerEvery) return false;
  auto answer = [&](const std::string& button) {
    if (!clicker_ || !clicker_(button)) return false;  // covered by another panel, perhaps
    answered_ = now;
    engine::Log::Info("[fight] answers an offer: " + button);
    return true;
  };
  for (const Offer& offer : kOffers) {
    if (engine::UiSystem::FindSwitchedOn(offer.no) == nullptr) continue;
    if (answer(healing_ && offer.yes != nullptr ? offer.yes : offer.no)) return true;
  }
  // Any other offer the city puts up is declined by its label, as a player reads it.
  bool answered = false;
  engine::ForEachRegistered<engine::Button>([&](engine::Button& button) {
    if (answered || !button.Owner().IsActiveInHierarchy()) return;
    const engine::Transform* label = button.GetTransform().Find("Label");
    const engine::Text* text = label != nullptr ? label->Owner().GetComponent<engine::Text>() : nullptr;
    if (text == nullptr || (text->GetText() != "No thanks" && text->GetText() != "Not now")) return;
    answered = answer(button.Owner().Name());
  });
  return answered;
}

void FightBot::Frame(double now) {
  if (start_ < 0.0) start_ = now;
  CountKills();
  if (AnswerOffers(now)) return;
  Sight sight;
  if (!See(sight) || sight.health <= 0.0f) {
    // No robot in play (a transformation, a panel, the drop from the aircraft, its fall): hands off.
    SetStick(engine::Vector2(0.0f), 0.0f);
    HoldKey(kRun, false);
    return;
  }
  if (!healing_ && sight.health < kLowHealth && sight.station) {
    healing_ = true;
    engine::Log::Info("[fight] health " + std::to_string(static_cast<int>(sight.health * 100.0f)) +
                      "%: backs off to " + sight.stationName);
  } else if (healing_ && (sight.health >= kHealed || !sight.station)) {
    healing_ = false;
    engine::Log::Info("[fight] back to the fight at " + std::to_string(static_cast<int>(sight.health * 100.0f)) +
                      "% health");
  }
  Steer(sight, now);
  if (sight.enemy) Press(sight, now);
}

void FightBot::Steer(const Sight& sight, double now) {
  engine::Vector3 goal{0.0f};
  float stopAt = kCloseEnough;
  std::string goalName;
  const engine::SceneObject* goalObject = nullptr;
  if (healing_) {
    goal = sight.stationAt;
    stopAt = 0.0f;  // right into the station's trigger
    goalName = sight.stationName;
    goalObject = sight.stationObject;
  } else if (sight.enemy) {
    goal = sight.enemyAt;
    goalName = sight.enemyName;
    goalObject = sight.enemyObject;
    // Into the reach of the power it means to use next, short of walking into the enemy.
    stopAt = std::max(kCloseEnough, Planned(now).reach * 0.7f);
  } else {
    SetStick(engine::Vector2(0.0f), 0.0f);
    HoldKey(kRun, false);
    if (goal_ != nullptr) engine::Log::Info("[fight] no enemy in sight: waits");
    goal_ = nullptr;
    return;
  }
  if (goalObject != goal_) {
    engine::Log::Info("[fight] goes for " + goalName + " " + Metres(Flat(goal - sight.place)) + " away");
    goal_ = goalObject;
  }
  engine::Vector3 way = goal - sight.place;
  way.y = 0.0f;
  const float distance = Flat(way);
  // Facing the enemy even while standing, so the powers that strike ahead land.
  const float look = TurnTo(sight.view, way);
  const float lookStick = std::abs(look) < kLookDeadZone ? 0.0f : std::clamp(look / 45.0f, -1.0f, 1.0f);
  if (distance <= stopAt + 0.3f || distance < 1e-3f) {
    // Close in: only turn to face it, with a nudge of the stick the walk turns by.
    const engine::Vector3 dir = way / std::max(distance, 1e-3f);
    const float facingOff = TurnTo(sight.facing, way);
    engine::Vector2 nudge(0.0f);
    if (std::abs(facingOff) > 20.0f) {
      nudge = engine::Vector2(glm::dot(dir, engine::Vector3(sight.view.z, 0.0f, -sight.view.x)),
                              glm::dot(dir, sight.view)) * 0.3f;
    }
    SetStick(nudge, lookStick);
    HoldKey(kRun, false);
    lastPlaceAt_ = -1.0;
    return;
  }
  engine::Vector3 dir = way / distance;
  // Held up (a wall, a car, a kerb): try round one side for a moment, the other side next time.
  if (lastPlaceAt_ < 0.0) {
    lastPlace_ = sight.place;
    lastPlaceAt_ = now;
  } else if (now - lastPlaceAt_ >= kStuckAfter) {
    if (Flat(sight.place - lastPlace_) < 1.0f && now >= detourUntil_) {
      detourUntil_ = now + kDetour;
      detourSide_ = -detourSide_;
      engine::Log::Info("[fight] held up on the way to " + goalName + ": goes round");
    }
    lastPlace_ = sight.place;
    lastPlaceAt_ = now;
  }
  if (now < detourUntil_) {
    const float a = glm::radians(75.0f) * detourSide_;
    dir = engine::Vector3(dir.x * std::cos(a) + dir.z * std::sin(a), 0.0f, -dir.x * std::sin(a) + dir.z * std::cos(a));
  }
  dir = AroundHazards(sight.place, dir);
  // The stick is read along the view: forward is where the camera looks, right its right.
  const engine::Vector3 right(sight.view.z, 0.0f, -sight.view.x);
  const engine::Vector2 stick(glm::dot(dir, right), glm::dot(dir, sight.view));
  SetStick(stick, lookStick);
  HoldKey(kRun, distance > kRunBeyond);
}

engine::Vector3 FightBot::AroundHazards(const engine::Vector3& place, engine::Vector3 dir) {
  auto away = [&](const engine::SceneObject& hazard) {
    engine::Vector3 off = place - hazard.GetTransform().Position();
    off.y = 0.0f;
    const float d = Flat(off);
    if (d >= kHazardClear || d < 1e-3f) return;
    off /= d;
    // Pushed off it, and along its edge to the side the way already leans, so the robot goes
    // round it rather than stopping in front of it.
    const float strength = 2.5f * (kHazardClear - d) / kHazardClear;
    engine::Vector3 along(off.z, 0.0f, -off.x);
    if (glm::dot(along, dir) < 0.0f) along = -along;
    dir += (off + along) * strength;
  };
  engine::ForEachRegistered<game::GameOverTrigger>([&](game::GameOverTrigger& h) { away(h.Owner()); });
  engine::ForEachRegistered<game::gameOverScript>([&](game::gameOverScript& h) { away(h.Owner()); });
  dir.y = 0.0f;
  const float length = Flat(dir);
  return length > 1e-4f ? dir / length : dir;
}

FightBot::Power& FightBot::Planned(double now) {
  if (plan_ < 0) {
    plan_ = next_;
    next_ = (next_ + 1) % static_cast<int>(std::size(powers_));
    planned_ = now;
  }
  return powers_[plan_];
}

void FightBot::Press(const Sight& sight, double now) {
  // The plan's patience runs out only in the thick of it, not on the walk there.
  if (sight.enemyDistance > kThickOfIt) planned_ = now;
  if (now < busyUntil_) return;
  const float off = std::abs(TurnTo(sight.facing, sight.enemyAt - sight.place));
  // On the way in the arm guns spin up, as a player shows them off.
  if (sight.enemyDistance < kThickOfIt && now - lastGunSpin_ >= kGunSpinEvery) {
    hands_.HoldKey("M", true);
    lastGunSpin_ = now;
    ++gunSpins_;
    engine::Log::Info("[fight] M: arm guns, " + sight.enemyName + " " + Metres(sight.enemyDistance) + " away");
    return;
  }
  auto reaches = [&](const Power& p) { return sight.enemyDistance <= p.reach && off <= p.ahead; };
  // The powers take turns; one that cannot reach for a while gives way to any that can.
  Power* choice = &Planned(now);
  if (!reaches(*choice)) {
    choice = nullptr;
    if (now - planned_ < kPlanPatience) return;
    for (Power& p : powers_) {
      if (reaches(p) && (choice == nullptr || p.lastUsed < choice->lastUsed)) choice = &p;
    }
    if (choice == nullptr) return;
  }
  if (!clicker_ || !clicker_(choice->button)) return;
  choice->lastUsed = now;
  ++choice->uses;
  busyUntil_ = now + choice->busy;
  plan_ = -1;
  engine::Log::Info(std::string("[fight] ") + choice->button + " at " + sight.enemyName + " " +
                    Metres(sight.enemyDistance) + " away, " + std::to_string(sight.inBlastReach) +
                    " enemies close, health " + std::to_string(static_cast<int>(sight.health * 100.0f)) + "%");
}

void FightBot::SetStick(const engine::Vector2& move, float look) {
  // A key pressed last frame is let go: a tap.
  hands_.HoldKey("M", false);
  hands_.SetSticks(move, engine::Vector2(look, 0.0f));
}

void FightBot::HoldKey(const std::string& key, bool held) { hands_.HoldKey(key, held); }

void FightBot::LetGo() { hands_.LetGo(); }

std::string FightBot::Summary(double now) const {
  char time[32];
  std::snprintf(time, sizeof time, "%.1f s", start_ < 0.0 ? 0.0 : now - start_);
  std::string text = std::to_string(kills_) + " enemies down in " + time + "; powers:";
  for (const Power& p : powers_) text += std::string(" ") + p.button + " " + std::to_string(p.uses);
  text += ", M " + std::to_string(gunSpins_);
  return text;
}

}  // namespace app
