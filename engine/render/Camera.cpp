/*
 * Chooses the main camera and converts points between world space and the viewport. Matrices are
 * rebuilt on each call from the transform, the lens fields and the screen size, so changes to
 * these show at once. Projection and unprojection both take their angle from VerticalFieldOfView,
 * which keeps them inverse to each other. Main() finds a camera only between its activation and
 * deactivation.
 */
#include "engine/render/Camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/input/InputState.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/SceneObject.h"

namespace engine {

Camera* Camera::Main() {
  Camera* best = nullptr;
  for (Camera* camera : RenderWorld::Current().cameras.Items()) {
    if (!camera->IsAlive()) continue;
    if (camera->Owner().CompareTag("MainCamera")) return camera;
    // The strict comparison leaves a tie in depth with the camera activated first.
    if (best == nullptr || camera->depth > best->depth) best = camera;
  }
  return best;
}

float Camera::Aspect() const {
  if (aspectOverride > 0.0f) return aspectOverride;
  const InputState& input = InputState::Current();
  if (input.ScreenWidth() <= 0 || input.ScreenHeight() <= 0) return 16.0f / 9.0f;
  return static_cast<float>(input.ScreenWidth()) / static_cast<float>(input.ScreenHeight());
}

float Camera::VerticalFieldOfView(float aspect) const {
  if (aspect >= 1.0f || aspect <= 0.0f) return fieldOfView;
  const float halfAcross = std::tan(glm::radians(fieldOfView) * 0.5f);
  // In portrait the angle spans the width: 60 degrees at aspect 0.5 gives atan(0.577 / 0.5), about
  // 49.1, doubled to 98.2 degrees.
  return glm::degrees(2.0f * std::atan(halfAcross / aspect));
}

Matrix4 Camera::ViewMatrix() const {
  // Our world is +Z forward; view space looks down -Z, so flip Z after the inverse pose.
  const Transform& t = GetTransform();
  Matrix4 pose = glm::translate(Matrix4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
  return glm::scale(Matrix4(1.0f), Vector3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
}

Matrix4 Camera::ProjectionMatrix() const {
  const float aspect = Aspect();
  return glm::perspective(glm::radians(VerticalFieldOfView(aspect)), aspect, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  Vector4 clip = ProjectionMatrix() * ViewMatrix() * Vector4(world, 1.0f);
  // Behind the camera this is negative, and so is clip.w, which mirrors x and y; check z before
  // using them.
  float ahead = glm::dot(world - GetTransform().Position(), GetTransform().Forward());
  if (clip.w == 0.0f) return Vector3(0.5f, 0.5f, ahead);
  return Vector3((clip.x / clip.w + 1.0f) * 0.5f, (clip.y / clip.w + 1.0f) * 0.5f, ahead);
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  float halfHeight = std::tan(glm::radians(VerticalFieldOfView(Aspect())) * 0.5f) * viewport.z;
  float halfWidth = halfHeight * Aspect();
  Vector3 local((viewport.x * 2.0f - 1.0f) * halfWidth, (viewport.y * 2.0f - 1.0f) * halfHeight, viewport.z);
  const Transform& t = GetTransform();
  return t.Position() + t.Rotation() * local;
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
  Vector3 nearPoint = ViewportToWorldPoint(Vector3(viewport.x, viewport.y, nearClipPlane));
  // The two points differ only in depth, so their difference runs along the line of sight.
  Vector3 farPoint = ViewportToWorldPoint(Vector3(viewport.x, viewport.y, nearClipPlane + 1.0f));
  return Ray{nearPoint, glm::normalize(farPoint - nearPoint)};
}

bool Camera::CanSee(const Bounds& bounds) const { return BoxInView(ProjectionMatrix() * ViewMatrix(), bounds); }

bool Camera::BoxInView(const Matrix4& viewProjection, const Bounds& bounds) {
  Vector3 lo = bounds.Min(), hi = bounds.Max();
  // For each clip plane count the corners outside it; all eight outside one plane = unseen.
  int outside[6] = {};
  // The bits of i pick the corner: 5 takes hi.x, lo.y and hi.z. Comparing against w without
  // dividing keeps corners behind the eye valid.
  for (int i = 0; i < 8; ++i) {
    Vector3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
    Vector4 c = viewProjection * Vector4(corner, 1.0f);
    outside[0] += c.x < -c.w;
    outside[1] += c.x > c.w;
    outside[2] += c.y < -c.w;
    outside[3] += c.y > c.w;
    outside[4] += c.z < -c.w;
    outside[5] += c.z > c.w;
  }
  // A large box can miss the view yet straddle every plane, so true may be a false alarm.
  for (int count : outside) {
    if (count == 8) return false;
  }
  return true;
}

void Camera::OnActivate() { RenderWorld::Current().cameras.Add(*this); }

void Camera::OnDeactivate() { RenderWorld::Current().cameras.Remove(*this); }

}  // namespace engine
