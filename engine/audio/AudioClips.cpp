/*
 * Holds a fixed table of synthesised clips, keyed by name, and looks them up. The first call to
 * either public method builds the whole table, and later calls read that same table. Callers share
 * ownership of a clip they get and can only read it.
 */
#include "engine/audio/AudioClips.h"

#include <map>

#include "engine/core/Log.h"

namespace engine {
namespace {

using Library = std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>;

Library Build() {
  using W = AudioClip::Wave;
  Library lib;
  auto add = [&](std::shared_ptr<AudioClip> clip) { lib.emplace(clip->Name(), std::move(clip)); };
  add(AudioClip::Tone("click", 1200.0f, 0.05f, W::Square, 0.25f));
  add(AudioClip::Melody("coin", {988.0f, 1319.0f}, 0.08f, W::Square, 0.25f));
  add(AudioClip::Noise("hit", 0.15f, 0.6f, 0.6f, 7));
  add(AudioClip::Noise("shot", 0.2f, 0.3f, 0.6f, 11));
  add(AudioClip::Chirp("laser", 1800.0f, 300.0f, 0.25f, W::Saw, 0.3f));
  add(AudioClip::Noise("explosion", 1.2f, 0.9f, 0.9f, 23));
  add(AudioClip::Noise("whoosh", 0.6f, 0.8f, 0.4f, 31));
  add(AudioClip::Chirp("jump", 300.0f, 700.0f, 0.2f, W::Square, 0.25f));
  add(AudioClip::Melody("powerup", {523.0f, 659.0f, 784.0f, 1047.0f}, 0.07f, W::Square, 0.25f));
  add(AudioClip::Chirp("transform", 200.0f, 900.0f, 0.8f, W::Saw, 0.3f));
  add(AudioClip::Melody("alarm", {880.0f, 660.0f, 880.0f, 660.0f}, 0.2f, W::Square, 0.25f));
  add(AudioClip::Tone("engine", 55.0f, 2.0f, W::Saw, 0.2f));
  // 0.25 s gives 5512 samples a note, so the 16 notes, the closing rest included, last just under
  // 4 s.
  add(AudioClip::Melody("music",
                        {262.0f, 330.0f, 392.0f, 330.0f, 294.0f, 349.0f, 440.0f, 349.0f, 262.0f, 330.0f, 392.0f,
                         523.0f, 392.0f, 330.0f, 294.0f, 0.0f},
                        0.25f, W::Triangle, 0.2f));
  return lib;
}

// The static is initialised once, even if several threads make the first call together.
const Library& Clips() {
  static const Library library = Build();
  return library;
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClips::Get(std::string_view name) {
  const Library& lib = Clips();
  // The map's transparent comparison lets a string_view be looked up without building a string.
  // Misses are not remembered, so each one warns again.
  auto it = lib.find(name);
  if (it != lib.end()) return it->second;
  Log::Warning("no sound named \"" + std::string(name) + "\"");
  return nullptr;
}

std::vector<std::string> AudioClips::Names() {
  std::vector<std::string> names;
  for (const auto& [name, clip] : Clips()) names.push_back(name);
  return names;
}

}  // namespace engine
