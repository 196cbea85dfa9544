#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/cameras/LayerMaskSettingMode.h"

namespace engine {
class Camera;
}  // namespace engine

namespace tarsk::kestrel {

// Sets which named layers a camera draws, on creation: exactly these, these as well, or all but
// these. Names that are not layers are reported and change nothing.
class SetCameraLayerMask : public engine::Component {
 public:
  engine::Handle<engine::Camera> m_Camera;  ///< the camera on this object when unset
  LayerMaskSettingMode settingMode = LayerMaskSettingMode::Overwrite;
  std::vector<std::string> layerNames;

  void OnCreate() override;
  /// The mask that results from applying the names to `mask` in `mode`.
  static int Apply(int mask, LayerMaskSettingMode mode, const std::vector<std::string>& names);
};

}  // namespace tarsk::kestrel
