#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"

namespace game {

// Fills an image up to whole and empties it again, over and over (a loading ring, a glow bar).
class ImageFill : public engine::Component {
 public:
  engine::Handle<engine::Image> fillImage;
  float fillValue = 0.0f;
  float fillSpeed = 0.0f;
  bool isFill = true;

  void OnFrame() override;
};

}  // namespace game
