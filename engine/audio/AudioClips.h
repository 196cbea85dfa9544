#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// The game's sound library, synthesised on first use: "click", "coin", "hit", "shot", "laser",
// "explosion", "whoosh", "jump", "powerup", "transform", "alarm", "engine" (a loopable hum) and
// "music" (a loopable tune).
class AudioClips {
 public:
  // nullptr (and one warning) for an unknown name.
  static std::shared_ptr<const AudioClip> Get(std::string_view name);
  static std::vector<std::string> Names();
};

}  // namespace engine
