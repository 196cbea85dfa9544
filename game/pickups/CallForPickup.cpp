/*
 * Plays the clip in an endless sequence, first at scene start and then after each wait.
 */
#include "game/pickups/CallForPickup.h"

#include "engine/audio/AudioSource.h"

namespace game {

void CallForPickup::OnSceneStart() { StartSequence(Ring()); }

engine::Sequence CallForPickup::Ring() {
  for (;;) {
    // Checked on every pass, so a source or clip set later is heard from the next ring.
    if (engine::AudioSource* source = a_source.Get(); source != nullptr && callClip) source->PlayOneShot(callClip);
    co_await engine::WaitSeconds{kRingEverySeconds};
  }
}

}  // namespace game
