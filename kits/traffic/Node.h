#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace kits {

// One point of the road network. A road is a chain of nodes linked by previousNode and
// nextNode; a two-way road (mode "TwoWay") carries a lane each way, each widthDistance to the
// right of the node line as its traffic sees it, a one-way road one lane down the middle,
// towards the next nodes. Where roads cross, the nodes of the crossing roads at that spot are
// linked as crossings, so a driver arriving there can turn into any of them.
class Node final : public engine::Component {
 public:
  static constexpr const char* kTwoWay = "TwoWay";

  engine::Handle<Node> previousNode;
  engine::Handle<Node> nextNode;
  float widthDistance = 2.0f;  ///< metres from the node line to a lane's centre; also the node's free radius
  std::string mode = kTwoWay;
  std::vector<engine::Handle<Node>> crossings;  ///< nodes of other roads at this junction

  bool IsTwoWay() const { return mode == kTwoWay; }
  engine::Vector3 Position() const;
  bool IsJunction() const { return !crossings.empty(); }

  // Chains `to` after `from` along one road (from.nextNode, to.previousNode).
  static void Link(Node& from, Node& to);
  // Makes two nodes at one spot crossings of each other.
  static void Cross(Node& a, Node& b);
};

}  // namespace kits
