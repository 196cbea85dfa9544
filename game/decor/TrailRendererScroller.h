#pragma once
#include <string>

#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace game {

// Scrolls a trail's texture with the speed of the body it follows, so the streaks run faster
// as the vehicle does. Left unset, the body is the first one under the parent's root and the
// trail is this object's own.
class TrailRendererScroller : public engine::Component {
 public:
  engine::Handle<engine::Rigidbody> m_Rigidbody;
  engine::Handle<engine::TrailRenderer> trailRenderer;
  std::string textureKey = "_MainTex";
  float scrollSpeedX = -5.0f;  // kept for the inspector; the scroll follows the body's speed
  float tiling = 0.005f;       // kept for the inspector

  void OnCreate() override;
  void OnFrame() override;
};

}  // namespace game
