#pragma once
#include <string_view>

namespace engine {

// How the window's edges are smoothed. Auto asks the driver for multisampling and falls back
// to the post-process edge filter where it gets none (software rasterisers, some phones);
// Post always uses the filter; Off draws the plain stair steps.
enum class AntiAliasing { Auto, Post, Off };

// "auto", "post" or "off"; false for anything else.
inline bool ParseAntiAliasing(std::string_view text, AntiAliasing& out) {
  if (text == "auto") {
    out = AntiAliasing::Auto;
  } else if (text == "post") {
    out = AntiAliasing::Post;
  } else if (text == "off") {
    out = AntiAliasing::Off;
  } else {
    return false;
  }
  return true;
}

}  // namespace engine
