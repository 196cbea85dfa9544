#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/Handle.h"
#include "game/vehicle_combat/radar/HUDHologramController.h"
#include "game/vehicle_combat/radar/TargetSelector.h"
#include "game/vehicle_combat/radar/TeamColor.h"

namespace engine {
class Text;
}  // namespace engine

namespace tarsk::kestrel::radar {

// The hologram of the selected target: the model its "Hologram" variable names, its "Label"
// variable as text, in its team's colour.
class TargetHologramController : public HUDHologramController {
 public:
  engine::Handle<TargetSelector> targetSelector;
  engine::Handle<Trackable> targetTrackable;
  std::string hologramTemplateKey = "Hologram";
  std::string labelKey = "Label";
  engine::Handle<engine::Text> label;
  bool disableLabelIfValueMissing = true;
  std::vector<TeamColor> teamColors;

  void SetTarget(Trackable* t);

  void OnCreate() override;

 private:
  Hologram* HologramFor(const std::string& templateName);
  engine::Vector4 ColorFor(const Trackable& t) const;

  // Holograms already made, by template: reselecting a target reuses its model.
  std::unordered_map<std::string, engine::Handle<Hologram>> made_;
};

}  // namespace tarsk::kestrel::radar
