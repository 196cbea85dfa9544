/*
 * Shifts a trail texture's x offset in proportion to a body's speed and the time since start.
 * References left unset are looked up once at creation, and without both nothing scrolls.
 */
#include "game/decor/TrailRendererScroller.h"

#include <cmath>

#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace game {

void TrailRendererScroller::OnCreate() {
  if (m_Rigidbody.Get() == nullptr) {
    engine::Transform* parent = Owner().GetTransform().Parent();
    // With no parent, the search starts at this object itself.
    engine::Transform& root = parent != nullptr ? parent->Root() : Owner().GetTransform();
    m_Rigidbody = root.Owner().GetComponentInChildren<engine::Rigidbody>();
  }
  if (trailRenderer.Get() == nullptr) trailRenderer = Owner().GetComponent<engine::TrailRenderer>();
}

void TrailRendererScroller::OnFrame() {
  engine::Rigidbody* body = m_Rigidbody.Get();
  engine::TrailRenderer* trail = trailRenderer.Get();
  if (body == nullptr || trail == nullptr) return;
  engine::Material& material = trail->GetMaterial();
  const float speed = glm::length(body->Velocity());
  const float scale = material.GetTextureScale(textureKey).x;
  // Speed 10, scale 0.5 and time 3.25 give -16.25, which wraps to -0.25; on a repeating texture
  // whole turns look the same.
  const float x = std::fmod(speed * scale * -static_cast<float>(engine::Time::SinceStart()), 1.0f);
  material.SetTextureOffset(textureKey, {x, material.GetTextureOffset(textureKey).y});
}

}  // namespace game
