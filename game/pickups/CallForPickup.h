#pragma once
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/sequence/Sequence.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

// On a pickup spot: rings like a phone, once every four seconds for as long as the spot is
// there, to draw the player to it.
class CallForPickup : public engine::Component {
 public:
  static constexpr double kRingEverySeconds = 4.0;

  std::shared_ptr<const engine::AudioClip> callClip;
  engine::Handle<engine::AudioSource> a_source;

  void OnSceneStart() override;

 private:
  engine::Sequence Ring();
};

}  // namespace game
