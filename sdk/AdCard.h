#pragma once
#include "sdk/AdsBehaviour.h"
#include "sdk/FullScreenAdKind.h"

namespace sdk {

// What a presenter puts on screen for one shown full-screen ad.
struct AdCard {
  FullScreenAdKind kind = FullScreenAdKind::Interstitial;
  double seconds = 5.0;  ///< countdown; closing before it ends earns nothing
  // What the settings say the viewer does; only a presenter without a person follows it.
  ViewerBehaviour scriptedViewer = ViewerBehaviour::WatchesToEnd;
};

}  // namespace sdk
