/*
 * Plays a list of steps as if a player sat at the game. Each OnInput looks at the step under
 * index_ and either leaves it for a later frame, ends it with Next, or gives up the whole script
 * with Fail. Fights and walks last many frames, so they keep a helper bot between calls and drop
 * it when the step ends. While the obstacle callback reports something in the way, the script
 * stands still. Times count from stepStarted_, where a negative value means the step's clock has
 * not started.
 */
#include "app/Autoplay.h"

#include <cmath>

#include "app/EconomyScript.h"
#include "app/FightBot.h"
#include "app/MechBattleBot.h"
#include "app/WalkBot.h"

#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"

namespace app {

namespace {
constexpr double kDefaultTimeout = 30.0;
}

Autoplay::Autoplay(std::string name, std::vector<AutoplayStep> steps, Clicker clicker, Obstacle obstacle)
    : name_(std::move(name)), steps_(std::move(steps)), clicker_(std::move(clicker)), obstacle_(std::move(obstacle)) {}

// Defined here, where FightBot, WalkBot and MechBattleBot are complete types: the header only
// declares them, and unique_ptr cannot delete an incomplete type.
Autoplay::~Autoplay() = default;

void Autoplay::Next() {
  ++index_;
  stepStarted_ = -1.0;
  if (Finished()) engine::Log::Info("[autoplay] " + name_ + ": done");
}

// Moving index_ past the last step makes Finished true, so later frames do nothing; failed_ is
// what tells this ending from a normal one.
void Autoplay::Fail(const std::string& why) {
  failed_ = true;
  engine::Log::Error("[autoplay] " + name_ + ": " + why);
  index_ = steps_.size();
  engine::Runtime::Current().RequestQuit();
}

void Autoplay::OnInput() {
  if (Finished()) return;
  if (obstacle_ && obstacle_()) {
    // Clearing the start gives the step its full time again: a click allowed 5 s that had already
    // waited 4 s gets a new 5 s once the way is clear.
    stepStarted_ = -1.0;
    if (fighter_) fighter_->LetGo();
    if (walker_) walker_->LetGo();
    if (keyDown_) {  // tapped again once the way is clear
      engine::InputState::Current().ReleaseKey(steps_[index_].target);
      keyDown_ = false;
    }
    return;
  }
  engine::Runtime& runtime = engine::Runtime::Current();
  const double now = runtime.TimeNow().realTime;
  if (stepStarted_ < 0.0) stepStarted_ = now;
  const AutoplayStep& step = steps_[index_];
  // In this switch WaitFor and Click use the fallback; Wait and ClickIfShown read step.seconds
  // directly, so zero there does not mean 30 s.
  const double timeout = step.seconds > 0.0 ? step.seconds : kDefaultTimeout;
  switch (step.kind) {
    case AutoplayStep::Kind::Wait:
      if (now - stepStarted_ >= step.seconds) Next();
      return;
    case AutoplayStep::Kind::Say:
      engine::Log::Info("[autoplay] " + step.target);
      Next();
      return;
    case AutoplayStep::Kind::Quit:
      engine::Log::Info("[autoplay] " + name_ + ": quitting");
      index_ = steps_.size();
      runtime.RequestQuit();
      return;
    case AutoplayStep::Kind::WaitFor:
      if (engine::UiSystem::FindSwitchedOn(step.target) != nullptr) {
        engine::Log::Info("[autoplay] sees " + step.target);
        Next();
      } else if (now - stepStarted_ > timeout) {
        Fail("gave up waiting for " + step.target);
      }
      return;
    case AutoplayStep::Kind::Click: {
      if (clicker_ && clicker_(step.target)) {
        engine::Log::Info("[autoplay] clicked " + step.target);
        Next();
      } else if (now - stepStarted_ > timeout) {
        Fail("could not click " + step.target);
      }
      return;
    }
    case AutoplayStep::Kind::ClickIfShown:
      if (clicker_ && clicker_(step.target)) {
        engine::Log::Info("[autoplay] clicked " + step.target);
        Next();
      } else if (now - stepStarted_ > step.seconds) {
        engine::Log::Info("[autoplay] no " + step.target + ", going on");
        Next();
      }
      return;
    case AutoplayStep::Kind::Fight:
      Fight(step, now);
      return;
    case AutoplayStep::Kind::MechFight:
      MechFight(step, now);
      return;
    case AutoplayStep::Kind::Balances:
      LogBalances(step.target);
      Next();
      return;
    case AutoplayStep::Kind::FreshStore:
      if (StoreIsFresh()) {
        Next();
      } else {
        Fail("wants a fresh store: give --data-dir a new folder");
      }
      return;
    case AutoplayStep::Kind::WalkTo:
    case AutoplayStep::Kind::Ride:
      Walk(step, now);
      return;
    case AutoplayStep::Kind::Key: {
      engine::InputState& input = engine::InputState::Current();
      // The tap takes two frames: the first presses and stays on this step, the second releases
      // and moves on. The step's seconds play no part.
      if (!keyDown_) {
        input.PressKey(step.target);
        keyDown_ = true;
        engine::Log::Info("[autoplay] pressed " + step.target);
      } else {
        input.ReleaseKey(step.target);
        keyDown_ = false;
        Next();
      }
      return;
    }
  }
}

void Autoplay::Fight(const AutoplayStep& step, double now) {
  if (!fighter_) {
    fighter_ = std::make_unique<FightBot>(clicker_);
    engine::Log::Info("[autoplay] fights until " + step.target + " shows");
  }
  // The target is looked for before the time is checked, so a fight won just as time runs out is
  // still logged as seen.
  if (engine::UiSystem::FindSwitchedOn(step.target) != nullptr) {
    StopFighting("sees " + step.target, now);
  } else if (now - stepStarted_ > step.seconds) {
    StopFighting("stops fighting after " + std::to_string(static_cast<int>(step.seconds)) + " s", now);
  } else {
    fighter_->Frame(now);
  }
}

void Autoplay::Walk(const AutoplayStep& step, double now) {
  if (!walker_) walker_ = std::make_unique<WalkBot>();
  const bool riding = step.kind == AutoplayStep::Kind::Ride;
  // For a Ride this is how long to hold the stick, for a WalkTo the deadline after which the
  // script fails.
  const double limit = step.seconds > 0.0 ? step.seconds : kDefaultTimeout;
  bool done = false;
  if (riding) {
    done = now - stepStarted_ >= limit;
    if (!done) walker_->Forward();
  } else if (walker_->WalkTo(step.target)) {
    done = true;
  } else if (walker_->Lost() || now - stepStarted_ > limit) {
    walker_->LetGo();
    walker_.reset();
    Fail("could not walk to " + step.target);
    return;
  }
  if (!done) return;
  walker_->LetGo();
  engine::Vector3 at(0.0f);
  std::string where;
  if (WalkBot::PlayerPlace(at)) {
    where = ", at " + std::to_string(static_cast<int>(std::lround(at.x))) + ", " +
            std::to_string(static_cast<int>(std::lround(at.z)));
  }
  engine::Log::Info("[autoplay] " + std::string(riding ? "rode on" : "reached " + step.target) + where);
  walker_.reset();
  Next();
}

void Autoplay::StopFighting(const std::string& how, double now) {
  // The bot has to let go of the controls and give its summary before reset destroys it.
  fighter_->LetGo();
  engine::Log::Info("[autoplay] " + how + ": " + fighter_->Summary(now));
  fighter_.reset();
  Next();
}

}  // namespace app
