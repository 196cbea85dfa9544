#include "app/Autoplay.h"
#include "app/ControlsScript.h"
#include "app/JetSwimScript.h"
#include "app/EconomyScript.h"
#include "app/LoadoutScript.h"
#include "app/MechBattleScript.h"

namespace app {

std::vector<std::string> AutoplayScriptNames() {
  return {"idle", "menu-to-level", "career-level-one", "career", "survival", "rideables", "arenas", "monkey",
          "economy", "loadout", "controls", "mech-battle"};
}

namespace {

// The level's opening in the sky: on board, the dive button once the plane offers it (after
// the intro cutscene, if the level has one); then the chute's button after the stunts (should
// it not come, the chute opens by itself low down). The landing brings the HUD back.
std::vector<AutoplayStep> SkyDive(bool onBoard) {
  using K = AutoplayStep::Kind;
  std::vector<AutoplayStep> steps;
  if (onBoard) steps = {{K::Click, "DiveButton", 25.0}};
  steps.insert(steps.end(), {{K::Say, "free fall", 0.0},
                             {K::ClickIfShown, "OpenParachuteButton", 8.0},
                             {K::Say, "under the canopy", 0.0}});
  return steps;
}

// The steps up to and including the one that says `text`.
std::vector<AutoplayStep> UpTo(std::vector<AutoplayStep> steps, const std::string& text) {
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (steps[i].kind == AutoplayStep::Kind::Say && steps[i].target == text) {
      steps.resize(i + 1);
      break;
    }
  }
  return steps;
}

}  // namespace

std::vector<AutoplayStep> AutoplayScript(const std::string& name) {
  using K = AutoplayStep::Kind;
  if (name == "economy") return EconomyScript();
  if (name == "controls") return ControlsScript(AutoplayScript("menu-to-level"));
  if (name == "loadout") return LoadoutScript();
  if (name == "mech-battle") return MechBattleScript();
  if (name == "idle") {
    // Watches the build list start and quits: the smallest end-to-end run.
    return {{K::Say, "watching the first scene", 0.0}, {K::Wait, "", 2.0}, {K::Quit, "", 0.0}};
  }
  if (name == "menu-to-level") {
    // Splash, then the menu's screens in the order a new player meets them, into level 1, and
    // down into it from the plane.
    std::vector<AutoplayStep> steps = {
        {K::Say, "splash", 0.0},
        {K::WaitFor, "PlayButton", 15.0},
        {K::Say, "main menu", 0.0},
        {K::Click, "PlayButton", 2.0},
        {K::Say, "mode selection: career", 0.0},
        {K::Click, "ModeButton0", 2.0},
        {K::Click, "SelectModeButton", 2.0},
        {K::Say, "level selection: level 1", 0.0},
        {K::Click, "LevelButton1", 2.0},
        {K::Click, "SelectLevelButton", 2.0},
        {K::Say, "garage: robot", 0.0},
        {K::Click, "RobotSelectButton", 2.0},
        {K::Say, "garage: aircraft", 0.0},
        {K::Click, "AircraftNextButton", 2.0},
        {K::Say, "garage: parachute", 0.0},
        {K::Click, "ParachutePlayButton", 2.0},
        {K::Say, "loading the level", 0.0},
    };
    for (const AutoplayStep& step : SkyDive(true)) steps.push_back(step);
    steps.insert(steps.end(), {{K::WaitFor, "PauseButton", 30.0},
                               {K::Say, "level 1 reached", 0.0},
                               {K::Wait, "", 1.0},
                               {K::Quit, "", 0.0}});
    return steps;
  }
  if (name == "career-level-one") {
    // Into career level 1, through every form and back, then the fight: the robot goes for the
    // enemies and its powers take them down until the level is won.
    std::vector<AutoplayStep> steps = AutoplayScript("menu-to-level");
    steps.resize(steps.size() - 3);  // up to the level's HUD
    auto add = [&](std::vector<AutoplayStep> more) { steps.insert(steps.end(), more.begin(), more.end()); };
    // The objective panel closes by itself after a few seconds, perhaps behind an ad.
    add({{K::Say, "level 1 reached", 0.0}, {K::ClickIfShown, "ObjectiveOkButton", 6.0}});
    const std::pair<const char*, const char*> forms[] = {{"ToTruckButton", "CarToRobotButton"},
                                                         {"ToCarButton", "CarToRobotButton"},
                                                         {"ToDragonButton", "DragonToRobotButton"},
                                                         {"ToOctopusButton", "OctopusToRobotButton"},
                                                         {"ToDinoButton", "DinoToRobotButton"}};
    for (const auto& [to, back] : forms) {
      add({{K::Say, std::string("form: ") + to, 0.0},
           {K::Click, to, 5.0},
           {K::Click, back, 5.0},
           {K::WaitFor, "ToTruckButton", 5.0}});
    }
    add({{K::Say, "fight", 0.0}, {K::Fight, "CompletedHomeButton", 240.0}});
    add({{K::WaitFor, "CompletedHomeButton", 1.0},
         {K::Say, "level completed", 0.0},
         {K::Wait, "", 1.0},
         {K::Quit, "", 0.0}});
    return steps;
  }
  if (name == "career") {
    // Career levels 1, 2 and 3 from the menu, each won by fighting and left by the win panel's
    // Next. The first intro cutscene is watched to its end, the second skipped with its button,
    // the third with the Escape key.
    std::vector<AutoplayStep> steps = UpTo(AutoplayScript("menu-to-level"), "loading the level");
    auto add = [&](std::vector<AutoplayStep> more) { steps.insert(steps.end(), more.begin(), more.end()); };
    for (int level = 1; level <= 3; ++level) {
      const std::string n = std::to_string(level);
      add({{K::WaitFor, "SkipButton", 20.0}, {K::Say, "level " + n + ": intro cutscene", 0.0}});
      if (level == 2) add({{K::Click, "SkipButton", 2.0}});
      if (level == 3) add({{K::Key, "Escape", 0.0}});
      // Watched, the cutscene runs its length; the sky dive follows (level 3 opens in the fall),
      // and the HUD comes back with the landing.
      add(SkyDive(level != 3));
      add({{K::WaitFor, "PauseButton", 30.0},
           {K::Say, "level " + n + " reached", 0.0},
           {K::ClickIfShown, "ObjectiveOkButton", 6.0},
           {K::Say, "fight", 0.0},
           {K::Fight, "CompletedNextButton", 240.0},
           {K::WaitFor, "CompletedNextButton", 1.0},
           {K::Say, "level " + n + " completed", 0.0}});
      if (level < 3) add({{K::Click, "CompletedNextButton", 5.0}});
    }
    add({{K::Wait, "", 1.0}, {K::Quit, "", 0.0}});
    return steps;
  }
  if (name == "survival") {
    // Survival from the menu: the fight goes on until the enemies bring the robot down. Should
    // it outlast the fight's time, the bot puts the controls down and lets them finish it.
    return {
        {K::Say, "splash", 0.0},
        {K::WaitFor, "PlayButton", 15.0},
        {K::Click, "PlayButton", 2.0},
        {K::Say, "mode selection: survival", 0.0},
        {K::Click, "ModeButton1", 2.0},
        {K::Click, "SelectModeButton", 2.0},
        {K::Say, "garage: robot", 0.0},
        {K::Click, "RobotSelectButton", 2.0},
        {K::Click, "AircraftNextButton", 2.0},
        {K::Click, "ParachutePlayButton", 2.0},
        {K::Say, "loading survival", 0.0},
        {K::WaitFor, "PauseButton", 30.0},
        {K::Say, "survival reached", 0.0},
        {K::ClickIfShown, "ObjectiveOkButton", 6.0},
        {K::Say, "fight", 0.0},
        {K::Fight, "FailedHomeButton", 90.0},
        {K::WaitFor, "FailedHomeButton", 180.0},
        {K::Say, "survival over", 0.0},
        {K::Wait, "", 1.0},
        {K::Quit, "", 0.0},
    };
  }
  if (name == "rideables") {
    // Survival's city, walked round on foot to ride what it offers: the flying chair, the
    // hoverboard and the skateboard (with a jump), each taken for a video and left again; then
    // the jet through the fly rings, and a swim in the harbour pool.
    std::vector<AutoplayStep> steps = AutoplayScript("survival");
    steps.resize(steps.size() - 6);  // up to the objective panel's OK
    auto add = [&](std::vector<AutoplayStep> more) { steps.insert(steps.end(), more.begin(), more.end()); };
    add({{K::Say, "flying chair", 0.0},
         {K::WalkTo, "FlyingChairSpot", 60.0},
         {K::Click, "EnterChairButton", 5.0},
         {K::WaitFor, "ExitChairButton", 30.0},
         {K::Say, "flying the chair", 0.0},
         {K::Ride, "", 3.0},
         {K::Click, "ExitChairButton", 2.0},
         {K::Say, "out of the chair", 0.0},
         {K::Say, "hoverboard", 0.0},
         {K::WalkTo, "HoverboardSpot", 60.0},
         {K::Click, "WatchVideoForHoverboardButton", 5.0},
         {K::WaitFor, "HoverExitButton", 30.0},
         {K::Say, "riding the hoverboard", 0.0},
         {K::Ride, "", 2.0},
         {K::Click, "HoverExitButton", 2.0},
         {K::Say, "off the hoverboard", 0.0},
         {K::Say, "skateboard", 0.0},
         {K::WalkTo, "SkateboardSpot", 40.0},
         {K::Click, "WatchVideoForSkateboardButton", 5.0},
         {K::WaitFor, "SkateExitButton", 30.0},
         {K::Say, "riding the skateboard", 0.0},
         {K::Click, "SkateJumpButton", 2.0},
         {K::Ride, "", 3.0},
         {K::Click, "SkateExitButton", 2.0},
         {K::Say, "off the skateboard", 0.0}});
    add(JetAndSwimSteps());
    add({{K::Say, "rideables done", 0.0},
         {K::Wait, "", 1.0},
         {K::Quit, "", 0.0}});
    return steps;
  }
  if (name == "arenas") {
    // Career level 1's city on foot (its enemies only brawl): the kung-fu stick taken for a
    // video (the spring jump into kung-fu mode), then a round of the squid fight (stick, roll
    // stick and punch), and out of it again. The fight logs each squid kill ("SquidDestroyed: ...") and its
    // counts when the robot leaves.
    std::vector<AutoplayStep> steps = AutoplayScript("menu-to-level");
    steps.resize(steps.size() - 3);  // up to the level's HUD
    auto add = [&](std::vector<AutoplayStep> more) { steps.insert(steps.end(), more.begin(), more.end()); };
    const char* moves[] = {"KungfuStickButton", "KungfuRollStickButton", "KungfuPunchButton", "KungfuKickButton",
                           "KungfuSlideButton"};
    // Down the avenue's west pavement, past the skateboard's spot (that offer is declined) and
    // the signpost, to the stick.
    add({{K::Say, "kung-fu stick", 0.0},
         {K::WalkTo, "ArenasSignpost", 60.0},
         {K::ClickIfShown, "CloseSkateboardOfferButton", 1.0},
         {K::WalkTo, "KungfuStickSpot", 60.0},
         {K::Click, "KungfuStickYesButton", 5.0},
         {K::WaitFor, "KungfuPunchButton", 15.0},
         {K::Say, "kung-fu mode: the stunt", 0.0}});
    add({{K::Say, "squid fight", 0.0}, {K::WalkTo, "SquidArea", 60.0}, {K::Say, "in the squid fight", 0.0}});
    // Each move rests the buttons 2 s, so each click waits for them. A struck squid dies 4 s
    // after it is knocked over, out there or not; the round is short, as the squids keep coming.
    for (const char* move : moves) {
      add({{K::Click, move, 5.0}});
      if (std::string(move) == "KungfuPunchButton") break;
    }
    // Back up the avenue to the stick, whose offer is declined this time.
    add({{K::Say, "leaving the squid fight", 0.0},
         {K::WalkTo, "KungfuStickSpot", 60.0},
         {K::ClickIfShown, "KungfuStickNoButton", 2.0},
         {K::WaitFor, "BlastButton", 5.0},
         {K::Say, "arenas done", 0.0},
         {K::Wait, "", 1.0},
         {K::Quit, "", 0.0}});
    return steps;
  }
  return {};
}

}  // namespace app
