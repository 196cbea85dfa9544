#pragma once
#include "engine/core/Math.h"

namespace kits {

class Node;

// Where the lanes run: the geometry a driver follows between two nodes and round a junction.
// Everything is in the ground plane; heights come from the nodes.
class RoadLanes {
 public:
  // Sideways distance of the lane of the road from `from` to `to` off the node line: a two-way
  // road's lanes keep to the right of their traffic, a one-way road's runs down the middle.
  static float Offset(const Node& from, const Node& to);
  // The flat unit direction from a to b (forward when they coincide).
  static engine::Vector3 Direction(const engine::Vector3& a, const engine::Vector3& b);
  // The right of a flat direction of travel.
  static engine::Vector3 RightOf(const engine::Vector3& direction) { return {direction.z, 0.0f, -direction.x}; }
  // The lane's point at `to` for traffic coming from `from` and leaving along exitFrom -> exitTo
  // (exitFrom is `to` itself or a crossing at the same spot): where the incoming and outgoing
  // lanes meet, so a turn takes the corner on its own side of the junction.
  static engine::Vector3 Corner(const Node& from, const Node& to, const Node& exitFrom, const Node& exitTo);
  // The lane's point at `from` for traffic leaving it towards `to`.
  static engine::Vector3 Start(const Node& from, const Node& to);
};

}  // namespace kits
