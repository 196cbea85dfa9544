/*
 * Converts the aiming cursor between its place on the canvas, a 0..1 viewport position and a world
 * direction. Setting a viewport position moves the cursor's rect, and the readers work back from
 * that rect, so no second copy of the position has to be kept in step. A world-space canvas goes
 * through the camera's rays and projection. A screen-space one uses offsets from the canvas
 * centre, and it is this path that redraws the line.
 */
#include "game/vehicle_combat/radar/HUDCursor.h"

#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace tarsk::kestrel {

namespace {
constexpr float kCentredLine = 0.001f;
}  // namespace

void HUDCursor::SetHUDCamera(engine::Camera* camera) { m_Camera = camera; }

// With no canvas set, the cursor is treated as an object in the world.
bool HUDCursor::WorldSpace() const {
  const engine::Canvas* c = canvas.Get();
  return c == nullptr || c->IsWorldSpace();
}

engine::Vector2 HUDCursor::CanvasSize() const {
  const engine::RectTransform* rect = canvasRectTransform.Get();
  return rect != nullptr ? rect->SizeDelta() : engine::Vector2(0.0f);
}

engine::Vector3 HUDCursor::ViewportPosition() const {
  const engine::Camera* camera = m_Camera.Get();
  if (camera == nullptr) return {0.0f, 0.0f, 1.0f};
  const engine::RectTransform* cursor = cursorRectTransform.Get();
  if (WorldSpace()) {
    const engine::Vector3 at = cursor != nullptr ? cursor->GetTransform().Position() : GetTransform().Position();
    return camera->WorldToViewportPoint(at);
  }
  // Anchored positions are taken as offsets from the canvas centre: on a canvas 1920 wide, x = 480
  // gives (480 + 960) / 1920 = 0.75.
  const engine::Vector2 size = CanvasSize();
  const engine::Vector2 p = cursor != nullptr ? cursor->AnchoredPosition() : engine::Vector2(0.0f);
  // A canvas of no size has nowhere but its centre to put the cursor.
  const float x = size.x != 0.0f ? (p.x + size.x * 0.5f) / size.x : 0.5f;
  const float y = size.y != 0.0f ? (p.y + size.y * 0.5f) / size.y : 0.5f;
  return {x, y, 1.0f};
}

engine::Vector3 HUDCursor::AimDirection() const {
  const engine::Camera* camera = m_Camera.Get();
  const engine::RectTransform* cursor = cursorRectTransform.Get();
  const engine::Transform& cursorTransform = cursor != nullptr ? cursor->GetTransform() : GetTransform();
  if (camera == nullptr) return -cursorTransform.Forward();
  // A screen-space cursor is first projected into the world, at the depth of 1 that
  // ViewportPosition returns for it.
  const engine::Vector3 through =
      WorldSpace() ? cursorTransform.Position() : camera->ViewportToWorldPoint(ViewportPosition());
  return engine::Normalized(through - camera->GetTransform().Position());
}

void HUDCursor::SetViewportPosition(const engine::Vector2& position) {
  engine::RectTransform* cursor = cursorRectTransform.Get();
  if (cursor == nullptr) return;
  if (WorldSpace()) {
    const engine::Camera* camera = m_Camera.Get();
    if (camera == nullptr) return;
    const engine::Ray ray = camera->ViewportPointToRay(engine::Vector3(position, 0.0f));
    // The cursor sits at a fixed distance along the ray and faces along it, with the camera's up,
    // so it stays level with the view.
    cursor->GetTransform().SetPositionAndRotation(ray.origin + ray.direction * worldSpaceDistanceFromCamera,
                                                  engine::LookRotation(ray.direction, camera->GetTransform().Up()));
    return;
  }
  const engine::Vector2 size = CanvasSize();
  // The inverse of the sum in ViewportPosition: 0.75 on a canvas 1920 wide gives 0.25 * 1920 =
  // 480.
  const engine::Vector2 anchored((position.x - 0.5f) * size.x, (position.y - 0.5f) * size.y);
  cursor->SetAnchoredPosition(anchored);
  UpdateLine(anchored);
}

// The line is placed halfway to the cursor, turned to its angle and stretched to its distance. A
// cursor at (30, 40) puts it at (15, 20), at about 53 degrees and 50 long.
void HUDCursor::UpdateLine(const engine::Vector2& cursor) {
  engine::RectTransform* line = lineRectTransform.Get();
  if (line == nullptr) return;
  const float distance = glm::length(cursor);
  line->SetAnchoredPosition(cursor * 0.5f);
  // At the centre there is no useful angle, so the line shrinks to no width and keeps its last
  // rotation.
  if (distance < kCentredLine) {
    line->SetSizeDelta(engine::Vector2(0.0f, line->SizeDelta().y));
    return;
  }
  const float degrees = glm::degrees(std::atan2(cursor.y, cursor.x));
  line->GetTransform().SetLocalEulerAngles(engine::Vector3(0.0f, 0.0f, degrees));
  const float scale = line->GetTransform().LocalScale().x;
  // Dividing by the line's own scale keeps its drawn length right: a distance of 50 at scale 2
  // needs a width of 25. A zero scale gives no width instead of a division by zero.
  const float width = scale != 0.0f ? 2.0f * (distance * 0.5f) / scale : 0.0f;
  line->SetSizeDelta(engine::Vector2(width, line->SizeDelta().y));
}

}  // namespace tarsk::kestrel
