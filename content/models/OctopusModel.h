#pragma once
#include "content/models/ModelKit.h"

namespace engine {
class SceneObject;
}

namespace content {

// The octopus's looks on its form's root: a painted mantle ("Head") with big eyes, and eight
// arms, each on a root joint ("Arm0" to "Arm7": the parts the skins dress) with a middle and a
// tip joint, that wave in a ripple round the body and step as it walks.
class OctopusModel {
 public:
  static void Build(engine::SceneObject& octopus, const ModelPalette& palette);
};

}  // namespace content
