/*
 * Provides two sky presets and lists a palette among the current render world's skies from
 * activation until deactivation.
 */
#include "engine/render/SkyPalette.h"

#include "engine/render/RenderWorld.h"

namespace engine {

// The day preset is the defaults of Colours, so changing those defaults changes it too.
SkyPalette::Colours SkyPalette::Day() { return Colours{}; }

SkyPalette::Colours SkyPalette::Winter() {
  Colours c;
  c.zenith = Vector3(0.45f, 0.56f, 0.70f);
  c.horizon = Vector3(0.80f, 0.84f, 0.88f);
  c.skyLight = Vector3(0.66f, 0.72f, 0.80f);
  c.groundLight = Vector3(0.60f, 0.63f, 0.68f);  // snow throws light back up
  c.sunDisc = Vector3(1.0f, 0.88f, 0.72f);
  c.fogDensity = 0.011f;
  c.clouds = 0.75f;
  c.exposure = 0.9f;
  return c;
}

void SkyPalette::OnActivate() { RenderWorld::Current().skies.Add(*this); }

void SkyPalette::OnDeactivate() { RenderWorld::Current().skies.Remove(*this); }

}  // namespace engine
