#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

namespace kits {
class CarCamera;
class CarController;
class OnScreenButton;
}  // namespace kits

namespace game {

// The car HUD's nitro: while its button is held the player's car has its gas pressed, a higher
// top speed, more engine and brake torque, a wider view with a focus blur and its nitro flames;
// letting go gives the car and the view back what they had.
class NitroCustom : public engine::Component {
 public:
  static bool isNitro;

  // ---- configured ----
  engine::Handle<kits::OnScreenButton> button;       ///< held: nitro on
  std::string holdKey = "N";                          ///< the same on the keyboard
  engine::Handle<kits::CarCamera> rccCamera;
  engine::Handle<engine::Camera> cameraFilterPack_Blur_Focus;  ///< the view whose focus blur comes on
  std::vector<engine::Handle<engine::SceneObject>> nitrousParticles;
  float nitroTopSpeed = 280.0f, nitroEngineTorque = 10000.0f, nitroBrakeTorque = 20000.0f;
  float nitroMinimumFOV = 70.0f, nitroMaximumFOV = 80.0f;

  void onButtonDown();
  void onButtonUp();

  void OnSceneStart() override;
  void OnFrame() override;
  void OnDeactivate() override;

 private:
  struct Saved {
    float topSpeed = 0.0f, engineTorque = 0.0f, brakeTorque = 0.0f, minimumFOV = 0.0f, maximumFOV = 0.0f;
  };
  void ShowParticles(bool shown);

  engine::Handle<kits::CarController> car_;  ///< the car it boosts, until let go
  Saved saved_;
};

}  // namespace game
