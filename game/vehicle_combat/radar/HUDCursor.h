#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Camera;
class Canvas;
class RectTransform;
}  // namespace engine

namespace tarsk::kestrel {

// The aiming cursor on the HUD, on a screen-space or world-space canvas, with an optional line
// from the screen centre to it. Weapons aim along AimDirection.
class HUDCursor : public engine::Component {
 public:
  engine::Handle<engine::Canvas> canvas;
  engine::Handle<engine::RectTransform> canvasRectTransform;  ///< its size is the canvas size
  engine::Handle<engine::RectTransform> cursorRectTransform;
  engine::Handle<engine::RectTransform> lineRectTransform;
  engine::Handle<engine::Camera> m_Camera;
  float worldSpaceDistanceFromCamera = 0.5f;

  void SetHUDCamera(engine::Camera* camera);
  /// Where the cursor is, 0..1 from the bottom-left; (0, 0, 1) without a camera.
  engine::Vector3 ViewportPosition() const;
  /// From the camera through the cursor; the cursor's backward direction without a camera.
  engine::Vector3 AimDirection() const;
  void SetViewportPosition(const engine::Vector2& position);
  void CenterCursor() { SetViewportPosition(engine::Vector2(0.5f)); }

 private:
  bool WorldSpace() const;
  engine::Vector2 CanvasSize() const;
  void UpdateLine(const engine::Vector2& cursor);
};

}  // namespace tarsk::kestrel
