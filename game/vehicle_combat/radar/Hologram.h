#pragma once
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "game/vehicle_combat/radar/Trackable.h"

namespace tarsk::kestrel::radar {

// A small model of a target shown on the HUD: its size (to scale it to the HUD) and the
// materials that take the team colour.
class Hologram : public engine::Component {
 public:
  Trackable::Box bounds;
  std::vector<std::shared_ptr<engine::Material>> materials;  ///< those of the renderers below when empty

  void OnCreate() override;
};

}  // namespace tarsk::kestrel::radar
