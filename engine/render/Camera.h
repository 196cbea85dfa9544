#pragma once
#include "engine/render/Bounds.h"
#include "engine/render/ImageFilters.h"
#include "engine/render/Ray.h"
#include "engine/scene/Component.h"

namespace engine {

// A view into the world from the object's transform, looking along its forward (+Z) axis.
// Viewport points run 0..1 from the bottom-left corner; their z is the distance in front of
// the camera, in world units.
class Camera : public Component {
 public:
  // The camera the game draws from: among enabled, active cameras the first tagged
  // "MainCamera", else the one with the highest depth; nullptr when there is none.
  static Camera* Main();

  /// Degrees across the shorter side of the screen: vertical in landscape, horizontal in
  /// portrait, so turning a phone upright shows the same width of the world instead of
  /// zooming in on it.
  float fieldOfView = 60.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  float depth = 0.0f;       ///< cameras with a higher depth win the main-camera lookup
  int cullingMask = ~0;     ///< bit n set: objects on layer n are drawn
  Vector4 backgroundColor{0.42f, 0.58f, 0.78f, 1.0f};
  ImageFilters filters;

  // Width over height of the screen (or the override, when set above 0).
  float Aspect() const;
  float aspectOverride = 0.0f;

  /// The vertical field of view, in degrees, on a screen of the given width over height.
  float VerticalFieldOfView(float aspect) const;

  Matrix4 ViewMatrix() const;
  Matrix4 ProjectionMatrix() const;

  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  // From the near plane through the viewport point.
  Ray ViewportPointToRay(const Vector3& viewport) const;

  bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask & (1 << layer)) != 0; }
  // True unless the box lies wholly outside one side of the view volume.
  bool CanSee(const Bounds& bounds) const;
  static bool BoxInView(const Matrix4& viewProjection, const Bounds& bounds);

  void OnActivate() override;
  void OnDeactivate() override;
};

}  // namespace engine
