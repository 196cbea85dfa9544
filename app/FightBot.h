#pragma once
#include <functional>
#include <string>

#include "app/BotHands.h"
#include "engine/core/Math.h"

namespace app {

// A player fighting in the city with a gamepad and the HUD's power buttons, and nothing else:
// each frame it looks where the form in play and the live enemies are, walks the robot at the
// nearest one on the left stick, turns the view after it on the right stick, and presses a
// power's button when enemies are in that power's reach (the M key spins the arm guns on the
// way in). Low on health it walks to a health station that is ready. It reads the scene but
// changes nothing in it: everything it does goes through the input state and button clicks,
// so the game treats it as any player.
class FightBot {
 public:
  // Clicks a HUD button by name as a player would; false when it cannot be clicked now.
  using Clicker = std::function<bool(const std::string&)>;

  explicit FightBot(Clicker clicker);

  // One frame of play, `now` on the game's real-time clock.
  void Frame(double now);
  // Takes the thumbs off the sticks and keys: the robot stands still.
  void LetGo();

  int Kills() const { return kills_; }
  // "4 enemies down in 61.2 s; powers: BlastButton 6 WhirlButton 2 ..., M 3".
  std::string Summary(double now) const;

 private:
  struct Sight;  // what the bot sees this frame
  struct Power {
    const char* button;
    float reach;     ///< the nearest enemy within this, metres
    float ahead;     ///< and within this many degrees of the robot's facing (180: anywhere)
    double busy;     ///< seconds the power's moves take, before the next press
    double lastUsed = -1e9;
    int uses = 0;
  };

  bool See(Sight& sight) const;
  // An offer panel up over the HUD (a health station's video, a vehicle, a mission, kung-fu) blocks the
  // power buttons: a player answers it, yes to the health video while going to be healed.
  bool AnswerOffers(double now);
  void CountKills();
  void Steer(const Sight& sight, double now);
  // Bends the way round the level's hazards near the robot (a sinkhole, a live transformer),
  // which end the level on contact.
  static engine::Vector3 AroundHazards(const engine::Vector3& place, engine::Vector3 dir);
  void Press(const Sight& sight, double now);
  // The power it means to use next; the powers take turns.
  Power& Planned(double now);
  void SetStick(const engine::Vector2& move, float look);
  void HoldKey(const std::string& key, bool held);

  Clicker clicker_;
  Power powers_[5];
  double start_ = -1.0;
  double busyUntil_ = 0.0;
  int plan_ = -1, next_ = 0;
  double planned_ = 0.0;  ///< when the plan was made
  double lastGunSpin_ = -1e9;
  int gunSpins_ = 0;
  int kills_ = 0;
  int killsSeen_ = -1;  ///< the session's kill count when last read
  // Getting unstuck: where the robot was a moment ago, and a way round while it is held up.
  engine::Vector3 lastPlace_{0.0f};
  double lastPlaceAt_ = -1.0;
  double detourUntil_ = 0.0;
  float detourSide_ = 1.0f;
  bool healing_ = false;
  double answered_ = -1e9;  ///< when it last answered an offer
  const void* goal_ = nullptr;  ///< what it walks to, as last reported (compared, never followed)
  BotHands hands_;
};

}  // namespace app
