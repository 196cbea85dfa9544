#pragma once
#include "content/models/ModelKit.h"

namespace engine {
class SceneObject;
}

namespace content {

// The wheeled forms' looks: a painted body ("Body", the part the skins dress) with cabin,
// lights and trim, on wheels that roll with the distance and whose front pair steers into the
// turn. Only looks: the colliders, wheels' physics and controller are added by the caller.
// The vehicle's origin is half a metre above the ground.
class VehicleModel {
 public:
  enum class Kind { Car, Truck, FlyingCar };
  struct Layout {
    float wheelSize;   ///< diameter
    float track;       ///< wheel centres' distance from the middle, sideways
    float axle;        ///< wheel centres' distance from the middle, along
    float lift;        ///< the body's underside above the floor
    float floor;       ///< the ground's height in the vehicle's space
    float tyreWidth;
  };
  static Layout LayoutOf(Kind kind);

  static void Build(engine::SceneObject& vehicle, Kind kind, const ModelPalette& palette);

 private:
  static void Wheels(engine::SceneObject& vehicle, const Layout& l, const ModelPalette& p, bool chunky);
};

}  // namespace content
