#pragma once
#include "content/models/ModelKit.h"

namespace engine {
class SceneObject;
}

namespace content {

// The dragon's looks on its flying form's root: a painted body ("Body") with a cream belly, a
// neck and horned head with a jaw, wings on shoulder joints ("WingLeft", "WingRight": the
// parts the skins dress) that beat with a lagging tip, and a tail of three joints that sways.
class DragonModel {
 public:
  static void Build(engine::SceneObject& dragon, const ModelPalette& palette);
};

}  // namespace content
