#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace game {

// The first-play flag and the robot model to play, as properties over the store (they work
// without the component). The component itself lives for the whole run: it moves its object
// to the survive-loads scene, and a later copy (the scene reloaded) removes itself.
class DataController : public engine::Component {
 public:
  static int PlayingFirstTime();
  static void SetPlayingFirstTime(int value);
  // Read through the key "SelectedPlayer"; only models 0 and 1 exist, so a stored value
  // outside them (an edited store) reads as 0.
  static int SeletedPlayer();
  static void SetSeletedPlayer(int value);

  static void ResetForTests() { instance_.Reset(); }

  void OnSceneStart() override;

 private:
  static engine::Handle<DataController> instance_;
};

}  // namespace game
