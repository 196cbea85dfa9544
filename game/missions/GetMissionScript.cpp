/*
 * Opens and closes the mission offer as the form's colliders cross "Mission" volumes. Entering
 * copies the mission's wanted form, points target and text into the session controller and records
 * the spot in MissionAssign::offered, which RestOfferedSpot uses later. inside_ ties the two
 * trigger callbacks together, so the offer opens on the first collider in and closes on the last
 * one out.
 */
#include "game/missions/GetMissionScript.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/missions/MissionAssign.h"
#include "game/session/MainManager.h"

namespace game {

namespace {

void ShowOffer(MainManager& main, bool shown) {
  if (engine::SceneObject* panel = main.missionAssignPanel.Get()) panel->SetActive(shown);
}

}  // namespace

void GetMissionScript::OnTriggerEnter(engine::Collider& other) {
  engine::SceneObject& volume = other.Owner();
  if (!volume.CompareTag("Mission")) return;
  const engine::Handle<engine::SceneObject> handle(&volume);
  const bool already = std::find(inside_.begin(), inside_.end(), handle) != inside_.end();
  // Added even when the volume is already listed, since each collider's exit takes one entry away.
  inside_.push_back(handle);
  if (already) return;
  MainManager* main = MainManager::instance.Get();
  if (main == nullptr) return;
  ShowOffer(*main, true);
  // A volume without its mission leaves the offer as it was.
  MissionAssign* mission = volume.GetComponent<MissionAssign>();
  if (mission == nullptr) return;
  // The first flag set wins; with none set the controller's state stays as it was.
  if (mission->isRobot) {
    main->state = playerstate::robot;
  } else if (mission->isCar) {
    main->state = playerstate::monsterTruck;
  } else if (mission->isBus) {
    main->state = playerstate::dragon;
  }
  main->pointsToScoreMissionMode = mission->score;
  if (engine::Text* text = main->missionText.Get()) text->SetText(mission->missionStatement);
  MissionAssign::offered = mission;
}

void GetMissionScript::OnTriggerExit(engine::Collider& other) {
  engine::SceneObject& volume = other.Owner();
  if (!volume.CompareTag("Mission")) return;
  const engine::Handle<engine::SceneObject> handle(&volume);
  // Erases a single entry: with body and one wheel inside, the first exit leaves one entry and the
  // offer stays open.
  if (auto it = std::find(inside_.begin(), inside_.end(), handle); it != inside_.end()) inside_.erase(it);
  std::erase_if(inside_, [](const auto& h) { return h.Get() == nullptr; });
  if (std::find(inside_.begin(), inside_.end(), handle) != inside_.end()) return;  // still partly inside
  if (MainManager* main = MainManager::instance.Get()) ShowOffer(*main, false);
}

// Entries left over from before would make the next entry look like a repeat, and no offer would
// open.
void GetMissionScript::OnDeactivate() { inside_.clear(); }

}  // namespace game
