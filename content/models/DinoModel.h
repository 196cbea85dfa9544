#pragma once
#include "content/models/ModelKit.h"

namespace engine {
class SceneObject;
}

namespace content {

// The dino's looks on its form's root: a painted body ("Body") on two big legs of hip, knee
// and ankle that walk with the gait, a neck and head with a snapping jaw, small arms, and a
// tail of three joints that sways against the stride.
class DinoModel {
 public:
  static void Build(engine::SceneObject& dino, const ModelPalette& palette);
};

}  // namespace content
