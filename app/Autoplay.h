#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/RuntimeSystem.h"

namespace app {

class FightBot;
class MechBattleBot;
class WalkBot;

// One step of a bot script.
struct AutoplayStep {
  // ClickIfShown clicks a button that may never come (a panel that closes by itself while an ad
  // covers it) and goes on either way. Fight plays the fight (FightBot) until the target control
  // shows or its time is up, then lets go of the controls and goes on either way: a WaitFor after
  // it says whether the fight ended as it should. Key taps the named key (down one frame, up
  // the next). WalkTo walks the player's form to the named object (WalkBot) within its time;
  // Ride holds the stick forward for its seconds, whatever the player rides.
  // Balances prints the store's balances under its label; FreshStore stops the script unless
  // the store holds no progress yet.
  // MechFight plays the mech battle (MechBattleBot) like Fight, and prints the scoreboard when
  // the target control shows.
  enum class Kind {
    WaitFor, Click, ClickIfShown, Wait, Say, Quit, Fight, Key, WalkTo, Ride, Balances, FreshStore, MechFight
  };
  Kind kind;
  std::string target;    // control (button, toggle...) name for WaitFor, the clicks and Fight, text for Say, key for Key
  double seconds = 0.0;  // Wait: how long; WaitFor/Click: give up after this long; ClickIfShown, Fight: try this long
};

// Plays a script through the game's own buttons, one step at a time, on the game clock (real
// seconds, so it keeps going behind paused panels). Runs before the frame's callbacks, like a
// player's input.
class Autoplay : public engine::RuntimeSystem {
 public:
  // Clicks the named button the way a player would; false when it cannot be clicked now.
  using Clicker = std::function<bool(const std::string&)>;

  // True while something covers the game that the bot must deal with first (a full-screen ad
  // in the window); the bot waits and its step timers start again afterwards.
  using Obstacle = std::function<bool()>;

  Autoplay(std::string name, std::vector<AutoplayStep> steps, Clicker clicker, Obstacle obstacle = {});
  ~Autoplay() override;

  void OnInput() override;
  bool Finished() const { return index_ >= steps_.size(); }
  bool Failed() const { return failed_; }
  const std::string& Name() const { return name_; }

 private:
  void Next();
  void Fail(const std::string& why);
  void Fight(const AutoplayStep& step, double now);
  void StopFighting(const std::string& how, double now);
  void Walk(const AutoplayStep& step, double now);
  void MechFight(const AutoplayStep& step, double now);  // in MechBattleScript.cpp

  std::string name_;
  std::vector<AutoplayStep> steps_;
  Clicker clicker_;
  Obstacle obstacle_;
  std::size_t index_ = 0;
  double stepStarted_ = -1.0;
  bool failed_ = false;
  std::unique_ptr<FightBot> fighter_;  ///< during a Fight step
  bool keyDown_ = false;               ///< during a Key step, after its first frame
  std::unique_ptr<WalkBot> walker_;    ///< during WalkTo and Ride steps
  std::unique_ptr<MechBattleBot> mechFighter_;  ///< during a MechFight step
};

// The scripts the command line knows by name; empty when the name is unknown.
std::vector<AutoplayStep> AutoplayScript(const std::string& name);
std::vector<std::string> AutoplayScriptNames();

}  // namespace app
