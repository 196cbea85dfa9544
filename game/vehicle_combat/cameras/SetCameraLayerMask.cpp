/*
 * On creation it reports unknown layer names, then computes the new culling mask in one pass and
 * writes it to the camera. Apply touches no component state, so it can be used on any mask.
 */
#include "game/vehicle_combat/cameras/SetCameraLayerMask.h"

#include "engine/core/Log.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

namespace tarsk::kestrel {

int SetCameraLayerMask::Apply(int mask, LayerMaskSettingMode mode, const std::vector<std::string>& names) {
  auto bits = static_cast<unsigned>(mask);
  // Overwrite is Include starting from an empty mask, so with no valid names the result is 0 and
  // the camera draws no layer.
  if (mode == LayerMaskSettingMode::Overwrite) bits = 0;
  for (const std::string& name : names) {
    const int layer = engine::Layers::NameToLayer(name);
    if (layer < 0) continue;
    // From mask 0b0101, naming layer 2 gives 0b0100 for Overwrite, 0b0101 for Include and 0b0001
    // for Exclude.
    const unsigned bit = 1u << static_cast<unsigned>(layer);
    if (mode == LayerMaskSettingMode::Exclude) {
      bits &= ~bit;
    } else {
      bits |= bit;
    }
  }
  return static_cast<int>(bits);
}

void SetCameraLayerMask::OnCreate() {
  if (!m_Camera) m_Camera = Owner().GetComponent<engine::Camera>();
  for (const std::string& name : layerNames) {
    if (engine::Layers::NameToLayer(name) < 0) {
      engine::Log::Error("Cannot add layer '" + name +
                         "' to the camera culling mask because it doesn't exist. Please add this layer to your "
                         "project before running the scene.");
    }
  }
  if (engine::Camera* camera = m_Camera.Get()) camera->cullingMask = Apply(camera->cullingMask, settingMode, layerNames);
}

}  // namespace tarsk::kestrel
