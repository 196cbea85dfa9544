#pragma once
#include "game/shell/DATA.h"
#include "game/shell/SingeltonBase.h"

namespace game {

// Holds the run's in-memory record. Reached through SingeltonBase<DataHandler>::Instance().
class DataHandler : public SingeltonBase<DataHandler> {
 public:
  DataHandler();

  DATA inGameData;

  // Off unless a developer build asks for it: DoSomething wipes the run's record.
  static bool debugToolsEnabled;

  void resetData();
  void DoSomething();
  // Nothing of the record reaches the store; these stay empty on purpose.
  void LoadData() {}
  void saveData() {}
  void Save() {}

 protected:
  void Awake() override;
};

}  // namespace game
