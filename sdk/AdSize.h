#pragma once

namespace sdk {

// A banner's size in density-independent pixels.
struct AdSize {
  int width = 0;
  int height = 0;

  static AdSize MediumRectangle() { return {300, 250}; }
  // Anchored adaptive banner for the whole width of a landscape screen: the height follows
  // the width (a fifteenth of it, kept between 50 and 90).
  static AdSize LandscapeAnchoredAdaptiveFullWidth(int screenWidth) {
    int width = screenWidth > 0 ? screenWidth : 0;
    int height = width / 15;
    if (height < 50) height = 50;
    if (height > 90) height = 90;
    return {width, height};
  }
  friend bool operator==(const AdSize&, const AdSize&) = default;
};

}  // namespace sdk
