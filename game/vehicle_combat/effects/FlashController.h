#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/Event.h"

namespace tarsk::kestrel {

// A muzzle or hit flash: its effect materials' alpha follows a curve over one short period from
// each Flash(), and is 0 in between.
class FlashController : public engine::Component {
 public:
  float flashPeriod = 0.1f;  ///< seconds
  engine::AnimationCurve alphaOverLifetimeCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
  double flashStartTime = 0.0;
  float curveLocation = 0.0f;
  float flashLevel = 0.0f;
  bool flashStarted = false;
  std::vector<engine::Handle<engine::Renderer>> vfxRenderers;
  std::vector<std::shared_ptr<engine::Material>> vfxMaterials;  ///< the renderers' own, taken at creation
  std::string colorPropertyName = "_TintColor";
  Event<> onFlash;

  /// Stores the level clamped to 0..1 and writes it, as it is, as the materials' alpha.
  void SetLevel(float level);
  void Flash();

  void OnCreate() override;
  void OnFrame() override;
};

}  // namespace tarsk::kestrel
