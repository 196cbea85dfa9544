#pragma once
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class AudioClip;
class AudioSource;
class Collider;
}  // namespace engine

namespace game {

// One ring in the sky, on the object with its trigger: the player's jet (or the player's form)
// flying through it collects it: a burst, a chime, 50 coins, one more ring towards the "20
// rings with the jet" achievement, and the ring itself goes. A collected ring pays no more,
// however often it is flown through or shown again.
class FlyRingHandler : public engine::Component {
 public:
  static constexpr int kCoins = 50;

  engine::Handle<engine::SceneObject> ring;                 ///< what is seen of it; hidden once collected
  engine::Handle<engine::SceneObject> ringCollectParticle;  ///< the burst, shown on collecting
  engine::Handle<engine::AudioSource> _audioSource;
  std::shared_ptr<const engine::AudioClip> ringCollectSound;

  bool Collected() const { return collected_; }

  void OnTriggerEnter(engine::Collider& other) override;

 private:
  bool collected_ = false;
};

}  // namespace game
