#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace tarsk::kestrel {

// Tints a group of effect renderers (exhausts, shields, beams) to one colour while each keeps
// the brightness and alpha it was authored with, and fades the whole group together.
class EffectsColorManager : public engine::Component {
 public:
  engine::Vector4 effectsColor{1.0f};
  std::string colorID = "_Color";
  bool preserveIndividualAlpha = true;
  float startingGroupAlpha = 1.0f;
  float groupAlpha = 1.0f;
  std::vector<engine::Handle<engine::Renderer>> effectsRenderers;
  std::vector<engine::Vector4> effectsOriginalColors;  ///< as authored, taken at creation

  void SetAlpha(float alpha) { groupAlpha = alpha; }

  void OnCreate() override;
  void OnFrame() override;

 private:
  void Apply();
};

}  // namespace tarsk::kestrel
