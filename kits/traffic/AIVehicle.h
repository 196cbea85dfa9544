#pragma once
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "kits/traffic/WayMove.h"

namespace engine {
class Rigidbody;
}  // namespace engine

namespace kits {

class CarController;
class Node;

// What a driver knows of the traffic in front of it this step.
struct TrafficAhead {
  float gap = std::numeric_limits<float>::infinity();  ///< metres, bumper to bumper
};

// The traffic driver of one car. It runs along the lanes of the road network from its current
// node to its next node, picks a way on at each junction, slows for corners and keeps its
// distance to the car ahead. Far from the player it moves the car itself, kinematically, along
// the lane; near the player the car is a real vehicle and the driver steers it with the car
// kit's controller through the control struct, as a player would. A switch between the two
// keeps the car's place, heading and speed. The traffic manager steps every driver (it knows
// who is ahead of whom); a driver does nothing on its own.
class AIVehicle final : public engine::Component {
 public:
  // Moved cars ride on this layer, which collides with nothing: far from the player they pass
  // through whatever stands in the street (props, one another in a junction) where nobody
  // sees, and the physics world works out no contacts for them. Shots and other queries still
  // find them. Driven cars are back on the layer they were built on.
  static constexpr int kMovedLayer = 12;
  static void PrepareLayers();


  float cruiseSpeed = 11.0f;    ///< m/s on a straight road
  float cornerSpeed = 5.0f;     ///< m/s through a turn
  float acceleration = 3.0f;    ///< m/s^2 when moving itself
  float braking = 7.0f;         ///< m/s^2 when moving itself
  float minGap = 2.5f;          ///< metres kept to the car ahead at a standstill
  float headway = 1.0f;         ///< seconds of gap kept at speed, on top of minGap
  float length = 4.0f;          ///< bumper to bumper, for the gap behind it
  float rideHeight = 0.5f;      ///< height of the car's origin over the road when moving itself
  float turnRadius = 4.0f;      ///< tightest turn when moving itself, metres

  WayMove wayMove = WayMove::Right;
  std::string status;           ///< what the driver is doing, for the status display
  engine::Handle<Node> currentNode;  ///< the node it left
  engine::Handle<Node> nextNode;     ///< the node it drives to

  // Puts the car on the lane from `from` to `to`, `along` of the way (0..1), at rest or at
  // `speed`, facing along the lane. The car keeps whether it is moved or driven.
  void Place(Node& from, Node& to, float along, float speed = 0.0f);

  // One physics step: the way on, the speed wanted, then the car moved (far) or driven (near).
  void Step(float dt, const TrafficAhead& ahead);

  // Near cars are real vehicles; far ones are moved along the lane. The switch keeps place,
  // heading and speed. A car just put down is moved for one step before it can be driven; a
  // driven car stuck on something it cannot see is moved for a few seconds, through it.
  bool IsDriven() const { return driven_; }
  void SetDriven(bool driven);
  // Moved for a while after it was stuck, whatever the distance to the player.
  bool IsHeldMoved() const { return holdMoved_ > 0.0f; }

  // Speed along its heading, m/s, whichever way it moves.
  float Speed() const;
  // Flat heading of the car.
  engine::Vector3 Heading() const;
  // The point it steers at on its lane.
  engine::Vector3 Carrot() const { return carrot_; }
  bool HasRoute() const { return hasRoute_; }

  void OnCreate() override;

 private:
  engine::Rigidbody* Body() const;
  CarController* Controller() const;
  // Picks the way on at nextNode: straight on or into a crossing road, never back unless the
  // road ends there.
  void ChooseExit();
  void Advance();
  // Distance left on the lane to the corner at nextNode, and where to steer.
  float UpdateCarrot(const engine::Vector3& position, float lookAhead);
  float WantedSpeed(float remaining, const TrafficAhead& ahead) const;
  void MoveItself(float dt, float wanted);
  void Drive(float wanted);
  void SetWheels(bool on);

  engine::Handle<Node> exitFrom_;  // nextNode or a crossing at its spot
  engine::Handle<Node> exitTo_;
  engine::Vector3 cornerFrom_{0.0f};
  engine::Vector3 cornerTo_{0.0f};
  engine::Vector3 carrot_{0.0f};
  engine::Vector3 heading_{0.0f, 0.0f, 1.0f};
  engine::Vector3 along_{0.0f, 0.0f, 1.0f};  // the way of the stretch of lane it is on
  float speed_ = 0.0f;  // while moved
  float turn_ = 0.0f;   // how sharp the coming corner is, 0 straight .. 1 a right angle or more
  bool driven_ = false;
  bool hasRoute_ = false;
  std::uint32_t movedSteps_ = 0;  // physics steps moved since last put down
  float stuck_ = 0.0f;            // seconds driven, asked to go, going nowhere
  float holdMoved_ = 0.0f;        // seconds it stays moved after being stuck
  int drivenLayer_ = 0;
  std::uint32_t rng_ = 1;
};

}  // namespace kits
