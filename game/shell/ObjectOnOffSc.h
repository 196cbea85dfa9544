#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace game {

// Keeps two groups of objects in step with its own object: shown with it, the first group
// turns on and the second off; hidden, the reverse.
class ObjectOnOffSc : public engine::Component {
 public:
  std::vector<engine::Handle<engine::SceneObject>> ObjectToOn;
  std::vector<engine::Handle<engine::SceneObject>> ObjectToOff;

  void OnActivate() override;
  void OnDeactivate() override;

 private:
  void Apply(bool shown);
};

}  // namespace game
