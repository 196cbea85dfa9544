#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace tarsk::kestrel {

// Keeps a marker (a needle, a glow) at the moving edge of a horizontal or vertical fill bar.
class FillBarFollower : public engine::Component {
 public:
  engine::Handle<engine::Image> fillBar;  ///< its object's rectangle is the bar's
  engine::Handle<engine::RectTransform> follower;

  void OnFrame() override;
};

}  // namespace tarsk::kestrel
