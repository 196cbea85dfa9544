#include "kits/traffic/RoadLanes.h"

#include <cmath>

#include "kits/traffic/Node.h"

namespace kits {

using engine::Vector3;

float RoadLanes::Offset(const Node& from, const Node& /*to*/) { return from.IsTwoWay() ? from.widthDistance : 0.0f; }

Vector3 RoadLanes::Direction(const Vector3& a, const Vector3& b) {
  Vector3 d(b.x - a.x, 0.0f, b.z - a.z);
  const float length = std::sqrt(d.x * d.x + d.z * d.z);
  return length > 1e-4f ? d / length : engine::kForward;
}

Vector3 RoadLanes::Start(const Node& from, const Node& to) {
  return from.Position() + RightOf(Direction(from.Position(), to.Position())) * Offset(from, to);
}

Vector3 RoadLanes::Corner(const Node& from, const Node& to, const Node& exitFrom, const Node& exitTo) {
  const Vector3 centre = to.Position();
  const Vector3 in = Direction(from.Position(), centre);
  const Vector3 out = Direction(exitFrom.Position(), exitTo.Position());
  const Vector3 inLane = RightOf(in) * Offset(from, to);
  const Vector3 outLane = RightOf(out) * Offset(exitFrom, exitTo);
  const float cross = in.x * out.z - in.z * out.x;
  // Straight on or turning back: the end of the incoming lane.
  if (std::abs(cross) < 0.2f) return centre + inLane;
  // centre + inLane + in * t lies on the outgoing lane: solve for t in the plane.
  const Vector3 gap = outLane - inLane;
  const float t = (gap.x * out.z - gap.z * out.x) / cross;
  return centre + inLane + in * t;
}

}  // namespace kits
