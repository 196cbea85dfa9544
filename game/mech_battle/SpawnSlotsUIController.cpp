/*
 * Keeps the spawn countdown on screen in step with the spawner. The slot buttons are refilled when
 * the spawner reports its data loaded, while the panel, bar and text are polled in OnFrame. A
 * click writes the chosen slot into the spawner's own data, and the highlight is then read back
 * from there, so the selection is held in one place. Handles are looked up at each use, and an
 * unset one skips the work that depends on it.
 */
#include "game/mech_battle/SpawnSlotsUIController.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/loadout/ButtonController.h"
#include "game/loadout/ButtonsListController.h"
#include "game/loadout/LoadoutItems.h"
#include "game/mech_battle/LoadoutVehicleSpawner.h"

namespace game {

namespace k = tarsk::kestrel;

// A second that has begun still counts: a wait of 5 with 0.2 elapsed gives ceil(4.8) = 5. A wait
// that has run out, or a value that is not finite, gives 0.
int SpawnSlotsUIController::SecondsLeft(double waitTime, double elapsed) {
  const double left = std::ceil(waitTime - elapsed);
  if (!std::isfinite(left) || left <= 0.0) return 0;
  // The cap keeps the value within int's range, since converting a larger double would be
  // undefined.
  return static_cast<int>(std::min(left, 1e6));
}

void SpawnSlotsUIController::OnSceneStart() {
  LoadoutVehicleSpawner* spawner = loadoutVehicleSpawner.Get();
  // listening_ keeps UpdateSlots from being subscribed again if the scene start runs twice.
  if (spawner != nullptr && !listening_) {
    listening_ = true;
    spawner->onDataLoaded.Subscribe([this] { UpdateSlots(); }, this);
    if (spawner->Data()) UpdateSlots();  // it may have loaded before this started
  }
  if (k::ButtonsListController* list = slotsButtons.Get()) {
    list->onButtonClicked.Subscribe([this](int id) { OnSlotsButtonClicked(id); }, this);
  }
}

void SpawnSlotsUIController::UpdateSlots() {
  LoadoutVehicleSpawner* spawner = loadoutVehicleSpawner.Get();
  k::ButtonsListController* list = slotsButtons.Get();
  if (spawner == nullptr || list == nullptr) return;
  const auto& data = spawner->Data();
  if (!data) {
    list->SetNumButtons(0);
    return;
  }
  k::LoadoutItems* items = spawner->LoadoutItems();
  list->SetNumButtons(static_cast<int>(data->Slots.size()));
  for (std::size_t i = 0; i < data->Slots.size(); ++i) {
    k::ButtonController* button = list->At(static_cast<int>(i));
    if (button == nullptr) continue;
    const std::int32_t vehicle = data->Slots[i].selectedVehicleIndex;
    const k::LoadoutVehicleItem* item = items != nullptr ? items->VehicleItem(vehicle) : nullptr;
    // Reached for a slot without a known vehicle, and for every slot while the item list is
    // absent.
    if (item == nullptr) {
      if (!emptySprite.empty()) button->SetIcon(0, emptySprite);
      button->SetText(0, emptyLabel);
      continue;
    }
    if (spriteIndex >= 0 && static_cast<std::size_t>(spriteIndex) < item->sprites.size()) {
      button->SetIcon(0, item->sprites[static_cast<std::size_t>(spriteIndex)]);
    }
    button->SetText(0, items->VehicleLabel(vehicle));
  }
  MarkSelected();
}

void SpawnSlotsUIController::OnSlotsButtonClicked(int ID) {
  LoadoutVehicleSpawner* spawner = loadoutVehicleSpawner.Get();
  if (spawner == nullptr || !spawner->Data() || spawner->Data()->Slots.empty()) return;
  auto& data = *spawner->Data();
  // With 3 slots, an ID of 7 becomes 2 and -1 becomes 0. The empty check above matters here:
  // without slots the upper bound would be -1, below the lower one, which std::clamp does not
  // allow.
  data.selectedSlotIndex = std::clamp<std::int32_t>(ID, 0, static_cast<std::int32_t>(data.Slots.size()) - 1);
  MarkSelected();
}

void SpawnSlotsUIController::MarkSelected() {
  LoadoutVehicleSpawner* spawner = loadoutVehicleSpawner.Get();
  k::ButtonsListController* list = slotsButtons.Get();
  if (spawner == nullptr || list == nullptr || !spawner->Data()) return;
  list->SetButtonSelected(spawner->Data()->selectedSlotIndex);
}

void SpawnSlotsUIController::OnFrame() {
  LoadoutVehicleSpawner* spawner = loadoutVehicleSpawner.Get();
  engine::SceneObject* panel = activationHandle.Get();
  const bool shown = spawner != nullptr && spawner->Spawning();
  if (panel != nullptr && panel->IsActiveSelf() != shown) panel->SetActive(shown);
  if (!shown) return;
  const double elapsed = engine::Time::SinceStart() - spawner->SpawnWaitStartTime();
  const double wait = spawner->SpawnWaitTime();
  if (engine::Image* bar = spawnTimerFillBar.Get()) {
    // 2 s into a wait of 5 fills 0.4 of the bar; a wait of 0 shows it full instead of dividing by
    // zero.
    bar->SetFillAmount(static_cast<float>(std::clamp(wait > 0.0 ? elapsed / wait : 1.0, 0.0, 1.0)));
  }
  if (engine::Text* text = spawnTimerText.Get()) {
    std::string line = spawnMessage + " " + std::to_string(SecondsLeft(wait, elapsed));
    // The line changes about once a second, so it is set only when it differs.
    if (line != text->GetText()) text->SetText(std::move(line));
  }
}

}  // namespace game
