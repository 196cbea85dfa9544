#pragma once
#include "engine/render/ActiveSet.h"

namespace engine {

class AudioSource;

// The active audio sources of the current runtime and the listener's global settings. A
// runtime service, so each test's fresh runtime starts with nothing playing and no pause.
class AudioWorld {
 public:
  static AudioWorld& Current();

  ActiveSet<AudioSource> sources;
  bool paused = false;       ///< everything holds its place and is silent
  float masterVolume = 1.0f;
};

}  // namespace engine
