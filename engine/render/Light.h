#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// Lights the flat-shaded primitives. A directional light shines along the object's forward
// axis everywhere; a point light shines from the object's position and fades out at its range.
class Light : public Component {
 public:
  enum class Type { Directional, Point };

  explicit Light(Type type = Type::Directional) : type(type) {}

  Type type;
  Vector4 color{1.0f};
  float intensity = 1.0f;
  float range = 10.0f;  ///< point lights only, world units

  void OnActivate() override;
  void OnDeactivate() override;
};

}  // namespace engine
