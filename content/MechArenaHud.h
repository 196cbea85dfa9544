#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Text;
}  // namespace engine

namespace tarsk::camera_system {
class CameraEntity;
}  // namespace tarsk::camera_system

namespace tarsk::kestrel {
class Damageable;
}  // namespace tarsk::kestrel

namespace content {

// The test arena's status line: the player's hull and the enemy's, and the camera's view.
class MechArenaHud : public engine::Component {
 public:
  engine::Handle<engine::Text> status;
  engine::Handle<tarsk::kestrel::Damageable> playerHull;
  engine::Handle<tarsk::kestrel::Damageable> enemyHull;
  engine::Handle<tarsk::camera_system::CameraEntity> cameraEntity;

  void OnFrame() override;
};

}  // namespace content
