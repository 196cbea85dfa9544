/*
 * Builds the battle interface in code and keeps its status line current. Build creates one canvas
 * and hands its widgets to the manager, timer, score board and spawn controller, which are wired
 * through their own fields rather than by looking objects up by name. The spawn panel, fader and
 * result screen are built complete but switched off. After that OnFrame only forwards the player's
 * vehicle to the bars and rewrites the hull and enemy text.
 */
#include "content/MechBattleHud.h"

#include <cmath>

#include "content/MechBattleHudBars.h"
#include "content/UiBuilder.h"
#include "engine/scene/ObjectTemplates.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/loadout/ButtonController.h"
#include "game/loadout/ButtonsListController.h"
#include "game/mech_battle/LoadoutVehicleSpawner.h"
#include "game/mech_battle/MyGameManager.h"
#include "game/mech_battle/MyTimer.h"
#include "game/mech_battle/RandomizingScores.h"
#include "game/mech_battle/SpawnSlotsUIController.h"
#include "game/vehicle_combat/Vehicle.h"
#include "game/vehicle_combat/damage/Damageable.h"
#include "game/vehicle_combat/radar/Team.h"
#include "game/vehicle_combat/radar/Trackable.h"

namespace content {

using B = UiBuilder;
using engine::SceneObject;
using engine::Vector4;
namespace k = tarsk::kestrel;

namespace {

constexpr const char* kSlotButton = "MechBattleSlotButton";
const Vector4 kBlue(0.3f, 0.55f, 0.95f, 1.0f);
const Vector4 kRed(0.9f, 0.3f, 0.25f, 1.0f);

// Registers the slot button's recipe under a name that BuildSpawnPanel later gives to its list.
// The early return lets the HUD be built again without registering the same name twice.
void RegisterSlotButton() {
  engine::ObjectTemplates& templates = engine::Runtime::Current().Templates();
  if (templates.Has(kSlotButton)) return;
  templates.Register(kSlotButton, [](SceneObject& root) {
    root.AddComponent<engine::RectTransform>().SetSizeDelta({280.0f, 44.0f});
    engine::Button& button = B::MakeButton(root, "Button", "", {0, 0, 280, 44});
    auto& c = root.AddComponent<k::ButtonController>();
    c.button = &button;
    // Depends on MakeButton naming its text child "Label"; renaming it there breaks this lookup.
    auto* label = button.Owner().GetTransform().Find("Label")->Owner().GetComponent<engine::Text>();
    c.buttonTexts.push_back({label, B::kTextDark, B::kTextLight, true});
    SceneObject& icon = B::Icon(button.Owner(), "Icon", "", {-118, 0, 30, 30});
    // The icon starts hidden because it has no sprite name yet.
    icon.SetActive(false);
    c.buttonIcons.push_back({icon.GetComponent<engine::Image>(), Vector4(1.0f), Vector4(1.0f)});
    c.buttonImages.push_back({button.Owner().GetComponent<engine::Image>(), B::kAccent, B::kButton, "", ""});
  });
}

// Makes a horizontal gauge from two blocks sharing one box: a dark back that stays full size and a
// coloured image whose fill amount changes over it. It starts empty, and the returned image is
// what the caller hands to whichever object drives the gauge.
engine::Image& FillBar(SceneObject& parent, const std::string& name, B::Box box, const Vector4& colour) {
  B::Block(parent, name + "Back", box, Vector4(0.1f, 0.1f, 0.12f, 0.9f));
  auto& image = *B::Block(parent, name, box, colour).GetComponent<engine::Image>();
  image.SetType(engine::Image::Type::Filled);
  image.SetFillMethod(engine::Image::FillMethod::Horizontal);
  image.SetFillAmount(0.0f);
  return image;
}

// The controller is added to the canvas and not to the panel it is given as activation handle, so
// switching the panel off leaves the controller's own object active.
void BuildSpawnPanel(SceneObject& canvas, game::LoadoutVehicleSpawner& spawner) {
  SceneObject& panel = B::Panel(canvas, "SpawnPanel", {0, 60, 520, 300}, B::kPanel);
  auto& ui = canvas.AddComponent<game::SpawnSlotsUIController>();
  ui.loadoutVehicleSpawner = &spawner;
  ui.activationHandle = &panel;
  ui.spawnTimerText = &B::Label(panel, "SpawnTimerText", "", {0, 110, 480, 44}, 32.0f);
  ui.spawnTimerFillBar = &FillBar(panel, "SpawnTimerBar", {0, 70, 440, 14}, B::kAccent);
  SceneObject& group = B::Group(panel, "SlotList", {0, -50, 280, 200});
  auto& list = group.AddComponent<k::ButtonsListController>();
  list.buttonTemplate = {kSlotButton};
  list.buttonsParent = &B::Group(group, "SlotListButtons", {0, 78, 280, 44});
  // Buttons are 44 high, so a step of 52 leaves a gap of 8. Four rows centred at 78, 26, -26 and
  // -78 span 100 to -100, exactly the height of the 200-high group; changing the row count or the
  // step means resizing that group.
  list.buttonSpacing = {0.0f, -52.0f};
  list.maxVisibleButtons = 4;
  ui.slotsButtons = &list;
  panel.SetActive(false);
}

// Covers the canvas with a translucent black panel and gives the manager the countdown text, the
// bar and the panel itself. It is left inactive at the end.
void BuildFader(SceneObject& canvas, game::MyGameManager& manager) {
  SceneObject& fader = B::FullPanel(canvas, "Fader", Vector4(0.0f, 0.0f, 0.0f, 0.6f));
  B::Label(fader, "FaderTitle", "MECH DOWN - RESPAWNING", {0, 60, 700, 50}, 34.0f);
  manager.FaderTimerText = &B::Label(fader, "FaderTimerText", "", {0, 0, 200, 60}, 48.0f);
  manager.RespawnImage = &FillBar(fader, "RespawnImage", {0, -60, 400, 14}, kRed);
  manager.Fader = &fader;
  fader.SetActive(false);
}

// Lays out the result screen in two columns, blue at x -250 and red at x 250, and shares its
// widgets between two owners: the manager gets the final scores, icons, rewards and buttons, the
// board gets the kill rows and team totals.
void BuildResults(SceneObject& canvas, game::MyGameManager& manager, game::RandomizingScores& board) {
  SceneObject& panel = B::FullPanel(canvas, "GameWinPanel", B::kBackdrop);
  SceneObject& box = B::Group(panel, "ResultBox", {0, 0, 1000, 640});
  for (int i = 0; i < 2; ++i) {
    manager.WinFail[i] = B::Icon(box, "WinFail" + std::to_string(i), "", {i == 0 ? -420.0f : 420.0f, 270, 60, 60})
                             .GetComponent<engine::Image>();
  }
  for (int i = 0; i < 3; ++i) {
    // Centres the three trophies on the box: x is -90, 0 and 90.
    manager.Trophies[i] =
        B::Icon(box, "Trophy" + std::to_string(i), "", {-90.0f + 90.0f * i, 270, 70, 70}).GetComponent<engine::Image>();
  }
  manager.WinSprites = {"gem", "gem"};
  manager.FailSprites = {"coin", "coin"};
  manager.WinTrophy = "gem";
  manager.FailTrophy = "coin";
  B::Label(box, "BlueTeamTitle", "BLUE TEAM", {-250, 200, 400, 40}, 28.0f, kBlue);
  B::Label(box, "RedTeamTitle", "RED TEAM", {250, 200, 400, 40}, 28.0f, kRed);
  manager.BlueTeamFinalScoreText = &B::Label(box, "BlueTeamFinalScoreText", "", {-250, 150, 400, 50}, 40.0f);
  manager.RedTeamFinalScoreText = &B::Label(box, "RedTeamFinalScoreText", "", {250, 150, 400, 50}, 40.0f);
  board.PlayerKill = &B::Label(box, "PlayerKill", "", {-250, 95, 400, 34});
  board.NamesFriendlies.assign(std::begin(MechBattleHud::kFriendlyNames), std::end(MechBattleHud::kFriendlyNames));
  board.NamesEnemies.assign(std::begin(MechBattleHud::kEnemyNames), std::end(MechBattleHud::kEnemyNames));
  // The counts come from the name lists, and the loops below add one label per name, so names,
  // counts and rows stay in step when a name is added or removed.
  board.ExpectedCountFriendly = static_cast<std::int32_t>(board.NamesFriendlies.size());
  board.ExpectedCountEnemies = static_cast<std::int32_t>(board.NamesEnemies.size());
  // Friendly rows start at 55 because the player's own row takes 95. Enemy rows start at 95, so
  // friendly row 0 sits level with enemy row 1.
  for (std::size_t i = 0; i < board.NamesFriendlies.size(); ++i) {
    board.KillstoShowTextFriendlies.push_back(
        &B::Label(box, "FriendlyKills" + std::to_string(i), "", {-250, 55 - 40.0f * static_cast<float>(i), 400, 34}));
  }
  for (std::size_t i = 0; i < board.NamesEnemies.size(); ++i) {
    board.KillstoShowTextEnemies.push_back(
        &B::Label(box, "EnemyKills" + std::to_string(i), "", {250, 95 - 40.0f * static_cast<float>(i), 400, 34}));
  }
  B::Label(box, "TeamTotalsTitle", "TEAM TOTAL", {0, -90, 300, 30}, 22.0f, B::kAccent);
  board.PlayerTeamKill = &B::Label(box, "PlayerTeamKill", "", {-250, -90, 200, 34});
  board.EnemyTeamKill = &B::Label(box, "EnemyTeamKill", "", {250, -90, 200, 34});
  B::Label(box, "RewardTitle", "REWARD", {0, -150, 300, 30}, 22.0f, B::kAccent);
  manager.RewardText[0] = &B::Label(box, "RewardText0", "", {-250, -150, 200, 34});
  manager.RewardText[1] = &B::Label(box, "RewardText1", "", {250, -150, 200, 34});
  B::Bound(box, "HomeButton", "Home", {-150, -250, 240, 70}, manager, &game::MyGameManager::Home);
  B::Bound(box, "RestartButton", "Restart", {150, -250, 240, 70}, manager, &game::MyGameManager::RestartAndNextButton);
  engine::Handle<engine::Text> title = &B::Label(box, "ResultTitle", "", {0, 200, 300, 50}, 40.0f, B::kAccent);
  // The callback holds a handle instead of a reference and checks it when called, so a title that
  // no longer exists is skipped.
  manager.onGameEnded.Subscribe(
      [title](bool won) {
        if (engine::Text* t = title.Get()) t->SetText(won ? "VICTORY" : "DEFEAT");
      },
      &panel);
  manager.GameWinPanel = &panel;
  panel.SetActive(false);
}

// The radar's gist: how many enemy mechs are up and how far the nearest is.
std::string EnemyLine(const k::Vehicle* self) {
  if (self == nullptr) return "Enemies -";
  const auto* mine = self->Owner().GetComponent<k::radar::Trackable>();
  int count = 0;
  // A negative value means no enemy found yet, which no real distance can be; the distance part is
  // then left out of the line.
  float nearest = -1.0f;
  for (const k::Vehicle* v : engine::FindObjectsOfType<k::Vehicle>()) {
    const auto* theirs = v->Owner().GetComponent<k::radar::Trackable>();
    // Without a Trackable on the player's mech no side can be compared, so every vehicle is
    // skipped and the count stays 0.
    if (v == self || v->Destroyed() || mine == nullptr || theirs == nullptr) continue;
    if (!k::radar::IsHostile(mine->GetTeam(), theirs->GetTeam())) continue;
    ++count;
    const float d = glm::length(v->GetTransform().Position() - self->GetTransform().Position());
    if (nearest < 0.0f || d < nearest) nearest = d;
  }
  // Rounding is to the nearest ten: 47 m reads as 50 m, and anything under 5 m reads as 0 m.
  std::string line = "Enemies " + std::to_string(count);
  // In steps of 10 m: a figure that changed every frame would be unreadable.
  if (nearest >= 0.0f)
    line += ", nearest " + std::to_string(10 * static_cast<int>(std::lround(nearest / 10.0f))) + " m";
  return line;
}

}  // namespace

// The slot button must be registered before the spawn panel refers to it. The manager, timer and
// board have fields overwritten with this canvas's widgets. The player's vehicle is not set here,
// so until it is assigned the returned HUD has no hull to show.
MechBattleHud& MechBattleHud::Build(engine::Scene& scene, game::MyGameManager& manager, game::MyTimer& timer,
                                    game::RandomizingScores& board, game::LoadoutVehicleSpawner& spawner) {
  RegisterSlotButton();
  SceneObject& canvas = B::MakeCanvas(scene, "MechBattleHud");
  SceneObject& top = B::Group(canvas, "ScoreBar", {0, 320, 700, 60});
  B::Label(top, "BlueTeamLabel", "BLUE", {-290, 0, 100, 40}, 22.0f, kBlue);
  manager.BlueTeamScoreText = &B::Label(top, "BlueTeamScoreText", "", {-190, 0, 120, 40}, 30.0f, kBlue);
  timer.timeText = &B::Label(top, "MatchClock", "", {0, 0, 160, 44}, 34.0f);
  manager.RedTeamScoreText = &B::Label(top, "RedTeamScoreText", "", {190, 0, 120, 40}, 30.0f, kRed);
  B::Label(top, "RedTeamLabel", "RED", {290, 0, 100, 40}, 22.0f, kRed);
  manager.WinningLosingText = &B::Label(canvas, "WinningLosingText", "", {0, 275, 300, 30}, 22.0f, B::kAccent);
  SceneObject& controls = B::Group(canvas, "PlayerControls", {0, -300, 1200, 80});
  B::Label(controls, "MechBattleHelp",
           "WASD walk  Shift run  Space jump / jet-pack  Arrows or mouse look  Left button / Ctrl gun  "
           "Right button / Alt cannon",
           {0, -30, 1200, 30}, 18.0f);
  auto& hud = canvas.AddComponent<MechBattleHud>();
  hud.bars = &MechBattleHudBars::Build(canvas);
  hud.status = &B::Label(controls, "MechBattleStatus", "", {0, 10, 800, 32}, 24.0f);
  // The help and status labels are both children of this group, so switching it off hides them
  // together, while the score bar and the panels hang on the canvas and are unaffected.
  manager.PlayerControls = &controls;
  BuildSpawnPanel(canvas, spawner);
  BuildFader(canvas, manager);
  BuildResults(canvas, manager, board);
  return hud;
}

void MechBattleHud::OnFrame() {
  // Forwarded each frame so the bars follow a change of vehicle, and done before the text check so
  // they are served even without a status label.
  if (MechBattleHudBars* b = bars.Get()) b->playerVehicle = playerVehicle;
  engine::Text* text = status.Get();
  if (text == nullptr) return;
  const k::Vehicle* vehicle = playerVehicle.Get();
  // With no vehicle the line reads "Hull -" followed by "Enemies -", since EnemyLine handles null
  // in the same way.
  const k::Damageable* hull = vehicle != nullptr ? vehicle->Owner().GetComponent<k::Damageable>() : nullptr;
  std::string line = "Hull -";
  if (hull != nullptr) {
    line = hull->Destroyed() ? "Hull destroyed"
                             : "Hull " + std::to_string(static_cast<int>(std::ceil(hull->CurrentHealth())));
  }
  line += "   " + EnemyLine(vehicle);
  if (line != text->GetText()) text->SetText(std::move(line));
}

}  // namespace content
