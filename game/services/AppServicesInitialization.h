#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "sdk/DependencyStatus.h"

namespace game {

// Brings up the app platform SDK at start. One for the run; it survives scene loads.
class AppServicesInitialization : public engine::Component {
 public:
  bool ShowDebugs = false;  ///< configured

  static engine::Handle<AppServicesInitialization> Instance;
  static void ResetForTests() { Instance.Reset(); }

  void OnCreate() override;
  void OnSceneStart() override;

 private:
  void OnDependencies(sdk::DependencyStatus status);
  bool duplicate_ = false;
};

}  // namespace game
