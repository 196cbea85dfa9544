#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// The light and air of a scene: the sky's colours from the horizon to the zenith, the light it
// and the ground below cast, how thick the fog is, the sun's disc and the clouds. The first
// active one lights the view; without one the view is cleared to the camera's background
// colour, unfogged, under a plain grey sky light. Colours are as seen on screen (sRGB).
class SkyPalette : public Component {
 public:
  struct Colours {
    Vector3 zenith{0.28f, 0.48f, 0.82f};
    Vector3 horizon{0.72f, 0.82f, 0.93f};
    Vector3 skyLight{0.62f, 0.68f, 0.78f};     ///< light from above, on surfaces facing up
    Vector3 groundLight{0.42f, 0.40f, 0.36f};  ///< light bounced from below
    Vector3 sunDisc{1.0f, 0.95f, 0.82f};
    float fogDensity = 0.004f;  ///< per world unit: distant things fade to the horizon's colour
    float clouds = 0.5f;        ///< 0 clear, 1 overcast
    float exposure = 1.0f;
  };
  // A bright day, and a cold one with a low sun's pale light and thick fog.
  static Colours Day();
  static Colours Winter();

  SkyPalette() = default;
  explicit SkyPalette(const Colours& colours) : colours(colours) {}

  Colours colours;

  void OnActivate() override;
  void OnDeactivate() override;
};

}  // namespace engine
