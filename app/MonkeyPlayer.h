#pragma once
#include <cstdint>
#include <functional>
#include <random>
#include <string>

#include "engine/scene/RuntimeSystem.h"

namespace app {

// A bot that plays without a script: a few times a second it presses one of the buttons a
// player could press right now (visible, interactable, not covered), chosen at random from a
// seed, and now and then holds a direction. It never presses the buttons that leave the game,
// so a run lasts as long as asked. It finds the faults no scripted path walks into.
//
// It reports each key it holds and each change of the player's form, so a run's log shows
// what every press led to.
class MonkeyPlayer : public engine::RuntimeSystem {
 public:
  // obstacle: true while something covers the game (a shown ad in the window): the bot waits.
  MonkeyPlayer(std::uint64_t seed, double seconds, std::function<bool()> obstacle = {});

  void OnInput() override;
  int Presses() const { return presses_; }

 private:
  bool PressSomething();
  void ReportForm();

  std::mt19937_64 random_;
  std::function<bool()> obstacle_;
  double seconds_;
  double nextPress_ = 0.0;
  double holdUntil_ = 0.0;
  std::string heldKey_;
  int presses_ = 0;
  int form_ = -1;  // the session's current form as last reported; -1 outside a level
  bool done_ = false;
};

}  // namespace app
