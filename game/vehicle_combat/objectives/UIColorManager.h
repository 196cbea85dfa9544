#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/objectives/ColorParameters.h"

namespace engine {
class Image;
class Renderer;
class Text;
}  // namespace engine

namespace tarsk::utilities::ui {

// Recolours a group of images, texts and renderers at once, each keeping what it is told to keep
// of its own colour as authored (its alpha, saturation or lightness).
class UIColorManager : public engine::Component {
 public:
  bool preserveAlpha = true;
  bool preserveSaturation = false;
  bool preserveLightness = false;
  std::vector<engine::Handle<engine::Image>> images;
  std::vector<engine::Handle<engine::Text>> texts;
  std::vector<engine::Handle<engine::Renderer>> renderers;
  std::vector<ColorParameters> imageColorParameters;  ///< as authored, taken at creation
  std::vector<ColorParameters> textColorParameters;
  std::vector<ColorParameters> rendererColorParameters;

  void SetColor(const engine::Vector4& newColor);

  void OnCreate() override;

 private:
  engine::Vector4 Mix(const engine::Vector4& newColor, const ColorParameters& own) const;
};

}  // namespace tarsk::utilities::ui
