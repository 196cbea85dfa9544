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
class MonkeyPlayer : public engine::RuntimeSystem {
 public:
  // obstacle: true while something covers the game (a shown ad in the window): the bot waits.
  MonkeyPlayer(std::uint64_t seed, double seconds, std::function<bool()> obstacle = {});

  void OnInput() override;
  int Presses() const { return presses_; }

 private:
  bool PressSomething();

  std::mt19937_64 random_;
  std::function<bool()> obstacle_;
  double seconds_;
  double nextPress_ = 0.0;
  double holdUntil_ = 0.0;
  std::string heldKey_;
  int presses_ = 0;
  bool done_ = false;
};

}  // namespace app
