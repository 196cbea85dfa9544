#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace game {

// A panel that reveals its objects one after the other each time it is shown: every `time_`
// seconds the next one appears and springs (with a slight overshoot) to the place and size of
// its marker in `pos`. It counts real time, as it shows over a game stopped at time scale 0.
class CompletePanel : public engine::Component {
 public:
  static constexpr float kMoveSeconds = 0.5f;

  std::vector<engine::Handle<engine::SceneObject>> objects;
  std::vector<engine::Handle<engine::SceneObject>> pos;  ///< same length: each object's final place and scale
  float time_ = 0.5f;

  void OnActivate() override;

 private:
  struct Start {
    engine::Vector3 position{0.0f};
    engine::Vector3 scale{1.0f};
  };
  engine::Sequence Reveal();
  // Where each object was before the first reveal, so a second one starts from the same place.
  std::vector<Start> starts_;
  bool startsKnown_ = false;
};

}  // namespace game
