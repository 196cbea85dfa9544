#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace tarsk::kestrel {
class ButtonsListController;
}  // namespace tarsk::kestrel

namespace game {

class LoadoutVehicleSpawner;

// The spawn countdown: while the spawner waits it shows its panel, a bar that fills up to the
// spawn and "SPAWNING IN n" (n the whole seconds left, rounded up: 5 down to 1), and one button
// per loadout slot, so the player can still change the vehicle that comes.
class SpawnSlotsUIController : public engine::Component {
 public:
  engine::Handle<LoadoutVehicleSpawner> loadoutVehicleSpawner;
  engine::Handle<tarsk::kestrel::ButtonsListController> slotsButtons;
  engine::Handle<engine::SceneObject> activationHandle;
  int minVisibleSlots = 2;
  engine::Handle<engine::Image> spawnTimerFillBar;
  int spriteIndex = 0;  ///< which of the vehicle item's sprites is the slot icon; -1: none
  engine::Handle<engine::Text> spawnTimerText;
  std::string spawnMessage = "SPAWNING IN";
  std::string emptySprite;
  std::string emptyLabel = "EMPTY";

  /// The whole seconds left of a wait, rounded up.
  static int SecondsLeft(double waitTime, double elapsed);

  void UpdateSlots();
  /// Chooses slot ID (kept within the slots) for the coming spawn.
  void OnSlotsButtonClicked(int ID);

  void OnSceneStart() override;
  void OnFrame() override;

 private:
  void MarkSelected();
  bool listening_ = false;
};

}  // namespace game
