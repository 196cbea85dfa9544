#pragma once
#include "engine/scene/Component.h"

namespace game {

enum class Aircraft { airplane_1 = 0, airplane_2, heli_1, cropBuster_1, cropBuster_2 };

// On each aircraft model of the sky dive: the one shown last is the aircraft of this level.
class AircraftAssigner : public engine::Component {
 public:
  static Aircraft selectedAircraft;

  Aircraft aircraft = Aircraft::airplane_1;

  void OnActivate() override { selectedAircraft = aircraft; }
};

}  // namespace game
