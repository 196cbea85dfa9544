#pragma once
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

namespace content {

// Keeps a model's painted parts in the paint of its lead part: the skins and the garage dress
// one renderer of each model (its body), and the pads, shells and panels follow.
class MatchPaint : public engine::Component {
 public:
  engine::Handle<engine::Renderer> lead;
  std::vector<engine::Handle<engine::Renderer>> followers;

  void OnActivate() override { Apply(); }
  void OnLateFrame() override { Apply(); }

 private:
  void Apply();
  std::shared_ptr<engine::Material> seen_;
};

}  // namespace content
