#pragma once
#include <memory>

#include "engine/scene/RuntimeSystem.h"

namespace sdk {
class AdsSdk;
class AppPlatformSdk;
}  // namespace sdk

namespace app {

// Headless and screenshot runs: the SDK stand-ins count their delays on the game clock. At
// the start of every frame this moves their clock to the frame's time and waits until what
// fell due has been delivered, so their answers reach the main-thread job queue in the same
// frame on every run with the same seed and flags. The callback threads stay real threads.
class SdkClockSystem : public engine::RuntimeSystem {
 public:
  SdkClockSystem(std::shared_ptr<sdk::AdsSdk> ads, std::shared_ptr<sdk::AppPlatformSdk> platform);

  void OnInput() override;

 private:
  std::shared_ptr<sdk::AdsSdk> ads_;
  std::shared_ptr<sdk::AppPlatformSdk> platform_;
};

}  // namespace app
