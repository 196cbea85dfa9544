#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace kits {

class MinimapMarker;

// A north-up map in a HUD corner. Put it on a UI panel: it keeps a dot for the tracked player
// in the middle and one dot for every marker that is on and in range, placed by their ground
// offset from the player.
class Minimap : public engine::Component {
 public:
  // The scene's minimap, or nullptr.
  static Minimap* Instance();

  engine::Handle<engine::SceneObject> playerTransform;
  float worldRadius = 120.0f;  ///< metres from the centre to the map's edge
  float mapRadius = 90.0f;     ///< UI units from the centre to the edge

  void SetPlayer(engine::Transform* player);
  // Dots shown after the last refresh (the player's included).
  int VisibleDots() const { return visibleDots_; }

  void OnLateFrame() override;

 private:
  engine::SceneObject& DotFor(std::size_t index);

  std::vector<engine::Handle<engine::SceneObject>> dots_;
  engine::Handle<engine::SceneObject> playerDot_;
  int visibleDots_ = 0;
};

}  // namespace kits
