/*
 * Holds the step list for a full mech battle and the Autoplay step that plays the fight inside it.
 * The list clicks from the main menu through the loadout to the mission; its MechFight step then
 * hands the frames to a MechBattleBot until HomeButton is switched on or the limit runs out, after
 * which the remaining steps go home and quit.
 */
#include "app/MechBattleScript.h"

#include "app/MechBattleBot.h"
#include "engine/core/Log.h"
#include "engine/ui/UiSystem.h"

namespace app {

namespace {
constexpr double kMatchLimit = 400.0;  // seconds: longer than the match clock and the spawn waits
}  // namespace

std::vector<AutoplayStep> MechBattleScript() {
  using K = AutoplayStep::Kind;
  return {
      {K::Say, "splash", 0.0},
      {K::WaitFor, "PlayButton", 15.0},
      {K::Click, "PlayButton", 2.0},
      {K::Say, "mode selection: mech battle", 0.0},
      {K::Click, "MechBattleButton", 2.0},
      {K::Click, "StartMechBattleButton", 2.0},
      {K::Say, "loadout menu: the heavy mech", 0.0},
      {K::WaitFor, "GoToLoadout", 10.0},
      {K::Click, "NextVehicle", 2.0},
      {K::Click, "PreviousVehicle", 2.0},
      {K::Click, "GoToLoadout", 2.0},
      {K::Say, "modules: right arm autocannon, shoulder shield", 0.0},
      {K::Click, "MountListButton1", 2.0},
      {K::Click, "ModuleListButton0", 2.0},
      {K::Click, "EquipModule", 2.0},
      {K::Click, "MountListButton2", 2.0},
      {K::Click, "ModuleListButton3", 2.0},
      {K::Click, "EquipModule", 2.0},
      {K::Click, "StartMission", 2.0},
      {K::Say, "the battle: spawn countdown", 0.0},
      {K::Wait, "", 1.0},
      {K::MechFight, "HomeButton", kMatchLimit},
      {K::WaitFor, "HomeButton", 5.0},
      {K::Click, "HomeButton", 2.0},
      {K::WaitFor, "PlayButton", 15.0},
      {K::Say, "back in the main menu", 0.0},
      {K::Quit, "", 0.0},
  };
}

// Meant to be called again while the step lasts: the first call makes the bot, later ones drive
// it, and the last one drops it and moves to the next step.
void Autoplay::MechFight(const AutoplayStep& step, double now) {
  if (!mechFighter_) {
    mechFighter_ = std::make_unique<MechBattleBot>();
    engine::Log::Info("[autoplay] fights the mech battle until " + step.target + " shows");
  }
  const bool over = engine::UiSystem::FindSwitchedOn(step.target) != nullptr;
  if (!over && now - stepStarted_ <= step.seconds) {
    mechFighter_->Frame(now);
    return;
  }
  mechFighter_->LetGo();
  engine::Log::Info("[autoplay] " + std::string(over ? "the match is over: " : "stops fighting: ") +
                    mechFighter_->Summary(now));
  if (over) engine::Log::Info("[autoplay] scoreboard: " + MechBattleBot::Scoreboard());
  // Dropped so that a later fight step would begin with a new bot and its times at zero.
  mechFighter_.reset();
  Next();
}

}  // namespace app
