/*
 * Places the loadout camera once per late frame and turns the view gimbal from pointer drags.
 * OnLateFrame first turns mouse or touch motion into a rotation input, then poses the camera for
 * the selected display vehicle or the selected mount, according to the UI state, and last lets
 * RotateView use up that input. Both focus updates work out where the camera belongs and then
 * either jump there or ease towards it. The camera hangs under the vehicle focus holder in one
 * mode and has no parent in the other, so each update sets the parent before it writes a pose.
 */
#include "game/loadout/LoadoutCameraController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/input/InputState.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiSystem.h"
#include "game/loadout/LoadoutDisplayManager.h"
#include "game/loadout/LoadoutItems.h"
#include "game/loadout/LoadoutManager.h"
#include "game/loadout/LoadoutUIController.h"
#include "game/loadout/ModuleMount.h"
#include "game/vehicle_combat/Vehicle.h"
#include "game/vehicle_combat/engines/GimbalController.h"

namespace tarsk::kestrel {

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {

// The camera's rotation with its forward kept and its roll removed.
Quaternion Levelled(const Quaternion& q) {
  const Vector3 forward = q * engine::kForward;
  // Looking straight up or down, the forward is parallel to up and no roll can be derived from the
  // pair, so the rotation is kept as it is.
  if (glm::length(glm::cross(forward, engine::kUp)) < 1e-5f) return q;
  return engine::LookRotation(forward, engine::kUp);
}

Vector3 SafeNormalizedCross(const Vector3& a, const Vector3& b) {
  const Vector3 c = glm::cross(a, b);
  const float length = glm::length(c);
  // Parallel inputs give a zero vector instead of a division by nearly zero. In ModuleFocusUpdate
  // this drops the viewport shift when the view is vertical.
  return length < 0.00001f ? Vector3(0.0f) : c / length;
}

}  // namespace

// Handles set beforehand are kept and only empty ones are looked up. The camera and its holder
// have no such lookup: while either is unset, VehicleFocusUpdate does nothing.
void LoadoutCameraController::OnCreate() {
  if (!loadoutUIController) loadoutUIController = engine::FindObjectOfType<LoadoutUIController>(true);
  if (!loadoutManager) loadoutManager = engine::FindObjectOfType<LoadoutManager>(true);
  if (!displayManager) displayManager = engine::FindObjectOfType<LoadoutDisplayManager>(true);
  if (!viewRotationGimbal) viewRotationGimbal = Owner().GetComponentInChildren<GimbalController>(true);
  if (LoadoutUIController* ui = loadoutUIController.Get()) {
    ui->onVehicleSelectionMode.Subscribe([this] { OnVehicleSelectionMode(); }, this);
    ui->onModuleSelectionMode.Subscribe([this] { OnModuleSelectionMode(); }, this);
  }
  // Applies the default angles once now, without waiting for the UI to raise its first mode event.
  OnVehicleSelectionMode();
}

void LoadoutCameraController::OnLateFrame() {
  // Must run before RotateView, which clears the target input at its end; read later, a drag would
  // act one frame late.
  if (readPointerDrag) ReadPointerDrag();
  const LoadoutUIController* ui = loadoutUIController.Get();
  if (ui != nullptr && ui->State() == LoadoutUIController::UIState::ModuleSelection) {
    ModuleFocusUpdate();
  } else {
    VehicleFocusUpdate();
  }
  RotateView();
}

// Resets the gimbal to the default view. Yaw is written as a world rotation about up, pitch as a
// rotation local to the vertical pivot's parent. Either pivot may be absent.
void LoadoutCameraController::OnVehicleSelectionMode() {
  GimbalController* gimbal = viewRotationGimbal.Get();
  if (gimbal == nullptr) return;
  if (engine::SceneObject* h = gimbal->HorizontalPivot()) {
    h->GetTransform().SetRotation(glm::angleAxis(glm::radians(defaultVehicleFocusAngles.y), engine::kUp));
  }
  if (engine::SceneObject* v = gimbal->VerticalPivot()) {
    v->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(defaultVehicleFocusAngles.x), engine::kRight));
  }
}

// Uses the catalogue index of the working slot directly on the display list, which works because
// that list holds an entry, if only an empty one, for each catalogue vehicle. Gives nullptr when
// nothing is selected, the index is out of range or the entry is empty.
Vehicle* LoadoutCameraController::SelectedDisplayVehicle() const {
  const LoadoutManager* m = loadoutManager.Get();
  const LoadoutDisplayManager* display = displayManager.Get();
  if (m == nullptr || display == nullptr) return nullptr;
  const int v = m->WorkingSlot().selectedVehicleIndex;
  const auto& vehicles = display->DisplayVehicles();
  if (v < 0 || v >= static_cast<int>(vehicles.size())) return nullptr;
  return vehicles[static_cast<std::size_t>(v)].Get();
}

Vector2 LoadoutCameraController::ForScreen(const Vector2& wide, const std::optional<Vector2>& upright) const {
  const engine::Camera* cam = m_Camera.Get();
  // Upright means narrower than high; a square view, or no camera at all, takes the wide position.
  return upright && cam != nullptr && cam->Aspect() < 1.0f ? *upright : wide;
}

engine::Bounds LoadoutCameraController::VehicleBounds(const Vehicle& vehicle) {
  bool any = false;
  engine::Bounds box{vehicle.GetTransform().Position(), Vector3(0.0f)};
  for (const engine::Renderer* r : vehicle.Owner().GetComponentsInChildren<engine::Renderer>(true)) {
    // Hidden parts are left out only while the vehicle itself is active. Under an inactive vehicle
    // every part is inactive in the hierarchy, and skipping them would leave no box to measure.
    if (!r->Owner().IsActiveInHierarchy() && vehicle.Owner().IsActiveInHierarchy()) continue;
    const engine::Bounds b = r->GetBounds();
    if (!any) {
      // The first part replaces the starting point box, so the vehicle's origin does not stretch
      // the result when it lies outside the parts.
      box = b;
      any = true;
    } else {
      box.Encapsulate(b.Min());
      box.Encapsulate(b.Max());
    }
  }
  return box;
}

// Finds how far p lies from the view centre at this distance and moves the camera the opposite
// way. With a 90 degree vertical field and aspect 2, the half width at distance 10 is 20; p.x =
// 0.75 asks for 10 to the right, so the camera goes 10 to the left. The centre (0.5, 0.5) gives no
// offset.
Vector3 LoadoutCameraController::ViewportPositionAdjustment(float distance, const Vector2& p) const {
  const engine::Camera* cam = m_Camera.Get();
  const float aspect = cam != nullptr ? cam->Aspect() : 16.0f / 9.0f;
  const float v = glm::radians(cam != nullptr ? cam->VerticalFieldOfView(aspect) : 60.0f);
  const float tanHalfV = std::tan(v / 2.0f);
  const float tanHalfH = aspect * tanHalfV;  // tan of half the matching horizontal field of view
  const float x = (p.x - 0.5f) * 2.0f * tanHalfH * distance;
  const float y = (p.y - 0.5f) * 2.0f * tanHalfV * distance;
  return {-x, -y, 0.0f};
}

float LoadoutCameraController::GetVehicleViewDistance(const Vehicle& vehicle) const {
  const Vector3 size = VehicleBounds(vehicle).Size();
  // The longest side of the box stands for the diameter, whichever way the vehicle is turned.
  const float s = engine::Max(size.x, engine::Max(size.y, size.z));
  const engine::Camera* cam = m_Camera.Get();
  const float aspect = cam != nullptr ? cam->Aspect() : 16.0f / 9.0f;
  const float v = glm::radians(cam != nullptr ? cam->VerticalFieldOfView(aspect) : 60.0f);
  // In portrait the narrow side is the width, so that is the angle the vehicle must fit.
  const float half = aspect < 1.0f ? std::atan(aspect * std::tan(v / 2.0f)) : v / 2.0f;
  const float tanHalf = std::tan(half);
  // A zero fraction or a degenerate field of view would divide by zero below.
  if (maxViewportVehicleDiameter <= 0.0f || tanHalf <= 0.0f || !std::isfinite(tanHalf)) {
    return defaultVehicleViewDistance;
  }
  // For a longest side of 10, a fraction of 0.5 and a 90 degree field (tangent of the half angle
  // 1), this is 5 / 0.5 / 1 = 10. The view is then 20 across and the vehicle takes up half of it.
  return (s / 2.0f) / maxViewportVehicleDiameter / tanHalf;
}

void LoadoutCameraController::EaseRotation(engine::Transform& t, const Quaternion& goal, float dt) const {
  // The step is capped at 1, so a long frame lands on the goal and does not pass it: speed 8 with
  // dt 0.25 gives 2, used as 1. Levelling after the blend removes the roll that interpolating
  // between two level rotations can bring in.
  t.SetRotation(Levelled(engine::Slerp(t.Rotation(), goal, engine::Clamp01(rotationSpeed * dt))));
}

void LoadoutCameraController::VehicleFocusUpdate() {
  engine::Camera* cam = m_Camera.Get();
  engine::SceneObject* holder = vehicleFocusCameraHolder.Get();
  const Vehicle* vehicle = SelectedDisplayVehicle();
  if (cam == nullptr || holder == nullptr || vehicle == nullptr) return;
  const float distance = adjustViewDistanceToVehicleSize ? GetVehicleViewDistance(*vehicle) : defaultVehicleViewDistance;
  const Vector3 offset =
      ViewportPositionAdjustment(distance, ForScreen(vehicleViewportPosition, portraitVehicleViewportPosition));
  engine::Transform& t = cam->GetTransform();
  // The module view detaches the camera; it has to hang under the holder again because the offset
  // below is in the holder's space.
  if (t.Parent() != &holder->GetTransform()) t.SetParent(&holder->GetTransform(), true);
  holder->GetTransform().SetLocalPosition({0.0f, 0.0f, distance});
  if (snapPositionAndRotation) {
    t.SetLocalPose(offset, engine::IdentityRotation());
    return;
  }
  const float dt = engine::Time::DeltaTime();
  // Only the camera's local pose is eased; the holder has already taken its new distance in full.
  t.SetLocalPosition(engine::Lerp(t.LocalPosition(), offset, engine::Clamp01(moveSpeed * dt)));
  EaseRotation(t, holder->GetTransform().Rotation(), dt);
}

void LoadoutCameraController::ModuleFocusUpdate() {
  engine::Camera* cam = m_Camera.Get();
  const Vehicle* vehicle = SelectedDisplayVehicle();
  const LoadoutManager* m = loadoutManager.Get();
  if (cam == nullptr || vehicle == nullptr || m == nullptr) return;
  // The mount index counts in the order of this search. ShowVehicle in the display manager fills
  // the mounts from the same search, so both must keep using the same one for the framed mount to
  // match the edited one.
  const std::vector<ModuleMount*> mounts = vehicle->Owner().GetComponentsInChildren<ModuleMount>(true);
  const int mountIndex = m->SelectedModuleMountIndex();
  if (mountIndex < 0 || mountIndex >= static_cast<int>(mounts.size())) return;

  const Vector3 p = mounts[static_cast<std::size_t>(mountIndex)]->GetTransform().Position();
  Vector3 alignment(0.0f);
  const LoadoutItems* items = m->Items();
  const int v = m->WorkingSlot().selectedVehicleIndex;
  if (items != nullptr && v >= 0 && v < items->VehicleCount()) {
    alignment = items->vehicles[static_cast<std::size_t>(v)].moduleMountViewAlignmentOffset;
  }
  // The catalogue offset is given in the vehicle's own space and turns with it. It shifts the
  // centre from which the viewing direction is taken.
  const Vector3 c = VehicleBounds(*vehicle).center + vehicle->GetTransform().TransformVector(alignment);

  Vector3 d = p - c;
  const float limit = std::tan(glm::radians(maxModuleMountViewingAngle)) * glm::length(d);
  d.y = engine::Clamp(d.y, -limit, limit);
  // A mount lying on the centre has no outward direction, so a fixed one is used instead of
  // normalizing a zero vector.
  d = glm::length(d) < 0.0001f ? engine::kForward : glm::normalize(d);

  // The camera stands beyond the mount on the line from the centre and looks back inwards along
  // it.
  positionTarget = p + d * moduleMountViewDistance;
  const Vector3 look = p - positionTarget;
  const Quaternion lookRotation = engine::LookRotation(look, engine::kUp);
  // Builds the camera's side and up axes from the look direction: with up on +y and a look along
  // +z, right is +x and up is +y.
  const Vector3 right = SafeNormalizedCross(engine::kUp, look);
  const Vector3 up = SafeNormalizedCross(look, right);
  const Vector3 offset = ViewportPositionAdjustment(
      moduleMountViewDistance, ForScreen(moduleViewportPosition, portraitModuleViewportPosition));
  // Only the position shifts, after the look rotation is fixed, so the mount slides across the
  // viewport without the view turning towards it.
  positionTarget += right * offset.x + up * offset.y;

  engine::Transform& t = cam->GetTransform();
  // The target is a world position; under the holder the camera would be carried along by the
  // gimbal's or holder's movement.
  if (t.Parent() != nullptr) t.SetParent(nullptr, true);
  if (snapPositionAndRotation) {
    t.SetPositionAndRotation(positionTarget, lookRotation);
    return;
  }
  const float dt = engine::Time::DeltaTime();
  t.SetPosition(engine::Lerp(t.Position(), positionTarget, engine::Clamp01(moveSpeed * dt)));
  EaseRotation(t, lookRotation, dt);
}

bool LoadoutCameraController::IsPointerOverBlockingLayer() const {
  const engine::InputState& input = engine::InputState::Current();
  // A followed finger is tested at its own last position. ReadPointerDrag therefore stores the id
  // and position of a new touch before it calls this.
  const Vector2 at = dragTouchId_ >= 0 ? lastTouch_ : input.PointerPosition();
  const engine::UiElement* hit = engine::UiSystem::Current().TopmostAt(at);
  // What the pointer hits, and everything it is drawn inside of, counts as hit.
  for (const engine::Transform* t = hit != nullptr ? &hit->GetTransform() : nullptr; t != nullptr; t = t->Parent()) {
    if (engine::LayerMasks::Contains(viewRotationBlockingLayers, t->Owner().Layer())) return true;
  }
  return false;
}

void LoadoutCameraController::RotateView() {
  GimbalController* gimbal = viewRotationGimbal.Get();
  if (gimbal == nullptr) return;
  // This test runs every frame, so a drag that began on open screen gets zero input while it
  // passes over a panel. Only the target is cleared; the smoothed value runs down, and the view
  // coasts to a stop.
  if (!viewRotating || IsPointerOverBlockingLayer()) targetGimbalRotationInput = Vector2(0.0f);
  const LoadoutUIController* ui = loadoutUIController.Get();
  if (ui != nullptr && ui->State() == LoadoutUIController::UIState::ModuleSelection) return;
  const float dt = engine::Time::DeltaTime();
  // With a smoothing rate of 10 and dt 0.02 the step is 0.2, so a target of 5 moves the input from
  // 0 to 1. At a rotation speed of 10 the gimbal then gets 0.02 * 10 * 1 = 0.2.
  currentGimbalRotationInput +=
      (targetGimbalRotationInput - currentGimbalRotationInput) * engine::Clamp01(viewRotationLerpSpeed * dt);
  gimbal->Rotate(dt * viewRotationSpeed * currentGimbalRotationInput.x,
                 dt * viewRotationSpeed * currentGimbalRotationInput.y);
  targetGimbalRotationInput = Vector2(0.0f);  // input must be supplied every frame
}

void LoadoutCameraController::ReadPointerDrag() {
  const engine::InputState& input = engine::InputState::Current();
  // At least 1, because the sensitivity scale below divides by it. On a shorter side of 1440
  // pixels the scale is 0.5, so 100 pixels of motion count as 50.
  const float screen = engine::Max(1.0f, static_cast<float>(std::min(input.ScreenWidth(), input.ScreenHeight())));
  Vector2 delta(0.0f);
  bool held = false, began = false;
  // While there are touches, the mouse state is ignored.
  if (!input.Touches().empty()) {
    const engine::InputState::Touch* touch = nullptr;
    for (const auto& t : input.Touches()) {
      // Once a finger is followed, only its id matches and other fingers are ignored. With none
      // followed, only a touch that began this frame can start a drag; a finger already resting on
      // the screen cannot.
      if (t.id == dragTouchId_ || (dragTouchId_ < 0 && t.began)) touch = &t;
    }
    if (touch != nullptr && !touch->ended) {
      began = dragTouchId_ < 0;
      // A new touch has no earlier position of its own, so its first frame yields no motion;
      // subtracting the last finger's position would make the view jump.
      if (!began) delta = touch->position - lastTouch_;
      dragTouchId_ = touch->id;
      lastTouch_ = touch->position;
      held = true;
    } else {
      dragTouchId_ = -1;
    }
  } else {
    dragTouchId_ = -1;
    held = input.GetPointer(0);
    began = input.GetPointerDown(0);
    delta = input.PointerDelta();
  }
  // The panel test is made once, where the drag begins.
  if (began) dragBlocked_ = IsPointerOverBlockingLayer();
  // The blocked flag holds until the next drag begins, so a drag started on a panel stays without
  // effect even after leaving it.
  const bool rotating = held && !dragBlocked_;
  SetViewRotating(rotating);
  // Screen y runs down; dragging up tilts the view up.
  if (rotating && !began) SetViewRotationInputs(Vector2(delta.x, -delta.y) * (720.0f / screen) * pointerDragSensitivity);
}

}  // namespace tarsk::kestrel
