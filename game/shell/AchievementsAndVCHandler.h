#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace game {

class DataHandler;

// The accessor through which the menus read and change the video-coin balance of the run's
// in-memory record. Only the VC property is here so far.
class AchievementsAndVCHandler : public engine::Component {
 public:
  static engine::Handle<AchievementsAndVCHandler> Instance;
  static void ResetForTests() { Instance.Reset(); }

  engine::Handle<DataHandler> dataHandler;  ///< taken when the scene starts

  int VC();
  void SetVC(int value);

  void OnCreate() override;
  void OnSceneStart() override;

 private:
  DataHandler& Data();
};

}  // namespace game
