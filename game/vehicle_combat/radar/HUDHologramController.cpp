/*
 * Keeps one hologram at a time under the HUD parent, sizes and tints it through its materials, and
 * turns it late in each frame. Choosing a hologram resets its pose and applies the default colour,
 * so a caller that wants another colour must set it afterwards.
 */
#include "game/vehicle_combat/radar/HUDHologramController.h"

#include "engine/core/MathUtil.h"
#include "engine/scene/SceneObject.h"

namespace tarsk::kestrel::radar {

namespace {
void SetLayerBelow(engine::SceneObject& root, int layer) {
  root.VisitSubtree(true, [layer](const engine::SceneObject& o) {
    const_cast<engine::SceneObject&>(o).SetLayer(layer);
    return true;
  });
}
}  // namespace

void HUDHologramController::SetHologram(Hologram* h) {
  if (Hologram* old = hologram.Get(); old != nullptr && old != h) old->Owner().SetActive(false);
  hologram = h;
  if (h == nullptr) return;
  h->Owner().SetActive(true);
  if (hologramParent != nullptr) {
    h->GetTransform().SetParent(hologramParent, false);
    // The whole model takes the parent's layer, so it is drawn with the parent whatever layer its
    // template used.
    SetLayerBelow(h->Owner(), hologramParent->Owner().Layer());
  }
  h->GetTransform().SetLocalPose(engine::Vector3(0.0f), engine::IdentityRotation());
  const engine::Vector3& e = h->bounds.extents;
  // Extents are half sizes, hence the 2 below: extents (4, 2, 6) have a mean of 4, and a
  // hologramSize of 0.3 gives 0.3 / 8 = 0.0375.
  const float mean = (e.x + e.y + e.z) / 3.0f;
  // A hologram with no size is shown as it is rather than scaled by infinity.
  const float scale = mean > 0.0f ? hologramSize / (2.0f * mean) : 1.0f;
  for (const auto& m : h->materials) m->SetFloat("_Scale", scale);
  SetColor(defaultColor);
}

void HUDHologramController::SetColor(const engine::Vector4& color) {
  if (!setHologramColor) return;
  engine::Vector3 hsv = engine::RgbToHsv(color);
  // The outline keeps the hue and brightness and changes only the saturation: 0.8 becomes 0.4 at
  // the default coefficient.
  const engine::Vector4 outline = engine::HsvToRgb(hsv.x, hsv.y * outlineSaturationCoefficient, hsv.z);
  if (Hologram* h = hologram.Get()) {
    for (const auto& m : h->materials) {
      m->SetColor("_RimColor", color);
      m->SetColor("_OutlineColor", outline);
    }
  }
  // Raised even when no hologram is shown, so matching HUD pieces still get the colour.
  onColorSet.Invoke(color);
}

void HUDHologramController::OnLateFrame() {
  Hologram* h = hologram.Get();
  const engine::SceneObject* target = orientationTarget.Get();
  if (!updateOrientation || h == nullptr || target == nullptr || orientationReference == nullptr) return;
  const engine::Transform& t = target->GetTransform();
  const engine::Quaternion look =
      engine::LookRotation(t.Position() - orientationReference->Position(), orientationReference->Up());
  // This equals the target's rotation times the inverse of the look rotation. A target pointing
  // straight along the line of sight, with the same up, therefore gives no rotation at all.
  h->GetTransform().SetLocalRotation(glm::inverse(look * glm::inverse(t.Rotation())));
}

}  // namespace tarsk::kestrel::radar
