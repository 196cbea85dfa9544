/*
 * Keeps one objective's HUD line in step with its ObjectiveController. Creation saves the authored
 * text and subscribes to three events: completion and reset swap the pieces and the colour, while
 * a change rewrites the text. Scene start runs the reset look and the text once, so the line is
 * right before the first event.
 */
#include "game/vehicle_combat/objectives/ObjectiveUIController.h"

#include "engine/ui/Text.h"

namespace tarsk::objectives_system {

void ObjectiveUIController::OnCreate() {
  // Saved before UpdateUI first writes to the text; it builds from this copy, so counts never pile
  // up behind one another.
  if (engine::Text* text = descriptionText.Get()) originalDescription = text->GetText();
  if (ObjectiveController* o = objectiveController.Get()) {
    o->onCompleted.Subscribe([this] { OnCompleted(); }, this);
    o->onReset.Subscribe([this] { OnReset(); }, this);
    o->onChanged.Subscribe([this] { UpdateUI(); }, this);
  }
}

void ObjectiveUIController::OnSceneStart() {
  OnReset();
  UpdateUI();
}

void ObjectiveUIController::ShowPieces(bool completed) {
  for (const auto& h : incompleteActivatedObjects) {
    if (engine::SceneObject* o = h.Get()) o->SetActive(!completed);
  }
  for (const auto& h : completeActivatedObjects) {
    if (engine::SceneObject* o = h.Get()) o->SetActive(completed);
  }
}

void ObjectiveUIController::OnCompleted() {
  ShowPieces(true);
  if (auto* colors = colorManager.Get()) colors->SetColor(completedColor);
}

void ObjectiveUIController::OnReset() {
  ShowPieces(false);
  if (auto* colors = colorManager.Get()) colors->SetColor(uncompletedColor);
}

void ObjectiveUIController::UpdateUI() {
  engine::Text* text = descriptionText.Get();
  if (text == nullptr) return;
  const ObjectiveController* o = objectiveController.Get();
  // With three parts and one done the text gains " (1/3)"; an objective of one part or none shows
  // the bare description.
  if (displaySubObjectivesCount && o != nullptr && o->NumSubObjectives() > 1) {
    text->SetText(originalDescription + " (" + std::to_string(o->NumSubObjectivesCompleted()) + "/" +
                  std::to_string(o->NumSubObjectives()) + ")");
  } else {
    text->SetText(originalDescription);
  }
}

}  // namespace tarsk::objectives_system
