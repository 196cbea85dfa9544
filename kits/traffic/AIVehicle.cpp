#include "kits/traffic/AIVehicle.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "kits/car_physics/CarController.h"
#include "kits/control/ControlState.h"
#include "kits/traffic/Node.h"
#include "kits/traffic/RoadLanes.h"

namespace kits {

using engine::Vector3;

namespace {

// Past its corner by this much (metres), a driver takes the next stretch of lane.
constexpr float kCornerReached = 0.3f;
// Slower than this (m/s) and asked to stand, a driven car holds on its handbrake.
constexpr float kStandStill = 0.3f;
// Throttle per m/s of speed missing, for a driven car.
constexpr float kThrottleGain = 0.5f;
// Deceleration a driver plans its stops with, m/s^2: well inside what the brakes give.
constexpr float kComfortBraking = 3.5f;
// A driven car that wants more than kStuckWant m/s and goes slower than kStuckSpeed for
// kStuckSeconds is stuck; it is then moved for kHoldMovedSeconds.
constexpr float kStuckWant = 2.0f;
constexpr float kStuckSpeed = 0.3f;
constexpr float kStuckSeconds = 3.0f;
constexpr float kHoldMovedSeconds = 5.0f;
// Height a moved car settles towards its ride height at, m/s.
constexpr float kSettleRate = 2.0f;

float Cross(const Vector3& a, const Vector3& b) { return a.x * b.z - a.z * b.x; }
float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.z * b.z; }

engine::Quaternion YawOf(const Vector3& heading) {
  return glm::angleAxis(std::atan2(heading.x, heading.z), engine::kUp);
}

Vector3 Flat(const Vector3& v) {
  Vector3 f(v.x, 0.0f, v.z);
  const float length = std::sqrt(Dot(f, f));
  return length > 1e-4f ? f / length : engine::kForward;
}

}  // namespace

void AIVehicle::PrepareLayers() {
  if (engine::Layers::NameOf(kMovedLayer).empty()) engine::Layers::SetName(kMovedLayer, "MovedTraffic");
  for (int other = 0; other < engine::Layers::kCount; ++other) engine::Layers::SetCollision(kMovedLayer, other, false);
}

void AIVehicle::OnCreate() {
  // Each car its own but repeatable choice of turns.
  rng_ = Owner().Id().index * 2654435761u + 1u;
  if (Owner().Layer() != kMovedLayer) drivenLayer_ = Owner().Layer();
}

engine::Rigidbody* AIVehicle::Body() const { return Owner().GetComponent<engine::Rigidbody>(); }
CarController* AIVehicle::Controller() const { return Owner().GetComponent<CarController>(); }

Vector3 AIVehicle::Heading() const { return driven_ ? Flat(GetTransform().Forward()) : heading_; }

float AIVehicle::Speed() const {
  if (!driven_) return speed_;
  const engine::Rigidbody* body = Body();
  return body != nullptr ? glm::dot(body->Velocity(), Heading()) : 0.0f;
}

void AIVehicle::ChooseExit() {
  exitFrom_.Reset();
  exitTo_.Reset();
  Node* at = nextNode.Get();
  Node* came = currentNode.Get();
  if (at == nullptr) return;
  struct Way {
    Node* via;
    Node* to;
  };
  Way ways[16];
  int count = 0;
  auto add = [&](Node* via, Node* to) {
    if (to != nullptr && to != came && count < 16) ways[count++] = {via, to};
  };
  if (at->previousNode.Get() == came) {
    add(at, at->nextNode.Get());
  } else if (at->nextNode.Get() == came && at->IsTwoWay()) {
    add(at, at->previousNode.Get());
  }
  for (const auto& handle : at->crossings) {
    Node* crossing = handle.Get();
    if (crossing == nullptr) continue;
    add(crossing, crossing->nextNode.Get());
    if (crossing->IsTwoWay()) add(crossing, crossing->previousNode.Get());
  }
  if (count == 0) {
    // The road ends here: turn back on a two-way road, else stop at its end.
    if (at->IsTwoWay() && came != nullptr) {
      exitFrom_ = at;
      exitTo_ = came;
    }
    return;
  }
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  const Way& way = ways[rng_ % static_cast<std::uint32_t>(count)];
  exitFrom_ = way.via;
  exitTo_ = way.to;
}

void AIVehicle::Place(Node& from, Node& to, float along, float speed) {
  currentNode = &from;
  nextNode = &to;
  ChooseExit();
  cornerFrom_ = RoadLanes::Start(from, to);
  cornerTo_ = exitTo_ ? RoadLanes::Corner(from, to, *exitFrom_, *exitTo_)
                      : to.Position() + RoadLanes::RightOf(RoadLanes::Direction(from.Position(), to.Position())) *
                                            RoadLanes::Offset(from, to);
  hasRoute_ = true;
  if (!driven_) movedSteps_ = 0;
  const float t = std::clamp(along, 0.0f, 1.0f);
  Vector3 at = cornerFrom_ + (cornerTo_ - cornerFrom_) * t;
  at.y = from.Position().y + (to.Position().y - from.Position().y) * t + rideHeight;
  heading_ = RoadLanes::Direction(cornerFrom_, cornerTo_);
  speed_ = std::max(0.0f, speed);
  carrot_ = at + heading_;
  if (engine::Rigidbody* body = Body(); body != nullptr && driven_) {
    body->SetPosition(at);
    body->SetRotation(YawOf(heading_));
    body->SetVelocity(heading_ * speed_);
    body->SetAngularVelocity(Vector3(0.0f));
  } else {
    GetTransform().SetPositionAndRotation(at, YawOf(heading_));
  }
}

void AIVehicle::Advance() {
  if (!exitTo_) return;
  currentNode = exitFrom_;
  nextNode = exitTo_;
  cornerFrom_ = cornerTo_;
  ChooseExit();
  Node& from = *currentNode;
  Node& to = *nextNode;
  cornerTo_ = exitTo_ ? RoadLanes::Corner(from, to, *exitFrom_, *exitTo_)
                      : to.Position() + RoadLanes::RightOf(RoadLanes::Direction(from.Position(), to.Position())) *
                                            RoadLanes::Offset(from, to);
}

float AIVehicle::UpdateCarrot(const Vector3& position, float lookAhead) {
  float remaining = 0.0f;
  Vector3 dir(0.0f);
  float t = 0.0f;
  for (int i = 0; i < 3; ++i) {
    const Vector3 seg(cornerTo_.x - cornerFrom_.x, 0.0f, cornerTo_.z - cornerFrom_.z);
    const float len = std::sqrt(Dot(seg, seg));
    dir = len > 1e-4f ? seg / len : heading_;
    t = Dot(position - cornerFrom_, dir);
    remaining = len - t;
    if (remaining > kCornerReached || !exitTo_) break;
    Advance();
  }
  Vector3 out = exitTo_ ? RoadLanes::Direction(exitFrom_->Position(), exitTo_->Position()) : dir;
  turn_ = std::clamp(1.0f - Dot(dir, out), 0.0f, 1.0f);
  along_ = dir;
  if (!exitTo_) {
    carrot_ = cornerTo_;
  } else if (remaining > lookAhead) {
    carrot_ = cornerFrom_ + dir * (std::max(t, 0.0f) + lookAhead);
  } else {
    carrot_ = cornerTo_ + out * (lookAhead - std::max(remaining, 0.0f));
  }
  status = exitTo_ ? "NextPoint" : "RoadEnd";
  return remaining;
}

float AIVehicle::WantedSpeed(float remaining, const TrafficAhead& ahead) const {
  float wanted = cruiseSpeed;
  if (turn_ > 0.3f) {
    // Slows into the corner over the last 20 m before it.
    const float k = std::clamp((remaining - 4.0f) / 20.0f, 0.0f, 1.0f);
    wanted = std::min(wanted, cornerSpeed + (cruiseSpeed - cornerSpeed) * k);
  }
  // Still in the turn it just took (heading not yet along the new stretch): corner speed,
  // picking up as it straightens, so it does not swing wide out of the junction.
  const float straight = std::clamp((Dot(Heading(), along_) - 0.7f) / 0.3f, 0.0f, 1.0f);
  wanted = std::min(wanted, cornerSpeed + (cruiseSpeed - cornerSpeed) * straight);
  if (!exitTo_) wanted = std::min(wanted, std::max(0.0f, remaining - 1.0f) / headway);
  if (ahead.gap < std::numeric_limits<float>::infinity()) {
    // The headway at speed, and never faster than it can stop in before the standing gap.
    const float room = std::max(0.0f, ahead.gap - minGap);
    wanted = std::min({wanted, room / headway, std::sqrt(2.0f * kComfortBraking * room)});
  }
  return wanted;
}

void AIVehicle::MoveItself(float dt, float wanted) {
  speed_ = std::max(0.0f, speed_ + std::clamp(wanted - speed_, -braking * dt, acceleration * dt));
  Vector3 at = GetTransform().Position();
  const Vector3 want = RoadLanes::Direction(at, carrot_);
  const float angle = std::atan2(Cross(want, heading_), Dot(heading_, want));
  const float most = speed_ / std::max(turnRadius, 0.5f) * dt;
  const float turn = std::clamp(angle, -most, most);
  heading_ = Flat(glm::angleAxis(turn, engine::kUp) * heading_);
  at += heading_ * (speed_ * dt);
  const Node* from = currentNode.Get();
  const float road = from != nullptr ? from->Position().y : at.y - rideHeight;
  const float height = road + rideHeight;
  at.y += std::clamp(height - at.y, -kSettleRate * dt, kSettleRate * dt);
  GetTransform().SetPositionAndRotation(at, YawOf(heading_));
  ++movedSteps_;
}

void AIVehicle::SetWheels(bool on) {
  // A moved car's wheels would only follow it about: out of the physics world until it drives.
  for (engine::WheelCollider* w : Owner().GetComponentsInChildren<engine::WheelCollider>(true)) w->SetEnabled(on);
}

void AIVehicle::Drive(float wanted) {
  CarController* car = Controller();
  if (car == nullptr) return;
  const float v = car->ForwardSpeed();
  ControlState controls;
  if (wanted < kStandStill && std::abs(v) < 1.0f) {
    controls.handbrake = true;
  } else {
    controls.throttle = std::clamp((wanted - v) * kThrottleGain, -1.0f, 1.0f);
  }
  const engine::Transform& t = GetTransform();
  const Vector3 to = carrot_ - t.Position();
  const float degrees = glm::degrees(std::atan2(glm::dot(to, t.Right()), glm::dot(to, t.Forward())));
  controls.steer = std::clamp(degrees / std::max(car->SteerLimit(v), 1.0f), -1.0f, 1.0f);
  car->Drive(controls);
}

void AIVehicle::Step(float dt, const TrafficAhead& ahead) {
  if (!hasRoute_ || !nextNode || !currentNode) return;
  const float speed = Speed();
  const float lookAhead = std::max(5.0f, std::abs(speed) * 0.9f);
  const float remaining = UpdateCarrot(GetTransform().Position(), lookAhead);
  const float wanted = WantedSpeed(remaining, ahead);
  if (driven_) {
    Drive(wanted);
    // Asked to go and going nowhere: something the driver cannot see holds the car (a kerb, a
    // ramp's end, a wreck). It is moved along its lane for a while, through it, rather than
    // stand there with the traffic queueing behind it for ever.
    stuck_ = (wanted > kStuckWant && std::abs(speed) < kStuckSpeed) ? stuck_ + dt : 0.0f;
    if (stuck_ > kStuckSeconds) {
      SetDriven(false);
      speed_ = 0.0f;
      holdMoved_ = kHoldMovedSeconds;
      stuck_ = 0.0f;
    }
  } else {
    holdMoved_ = std::max(0.0f, holdMoved_ - dt);
    // Closer than half the standing gap (something cut in): stop dead rather than drive into it.
    if (ahead.gap < minGap * 0.5f) speed_ = 0.0f;
    MoveItself(dt, wanted);
  }
}

void AIVehicle::SetDriven(bool driven) {
  if (driven == driven_) return;
  // A car put down this step has not reached its place in the physics world yet: the wheels
  // would push it about its old spot. It is handed over once it has been moved there, and one
  // that was stuck once its hold is over.
  if (driven && (movedSteps_ == 0 || holdMoved_ > 0.0f)) return;
  engine::Rigidbody* body = Body();
  CarController* car = Controller();
  if (body == nullptr || car == nullptr) return;
  if (driven) {
    // The controller first: switching it on starts it at rest, and the body then takes the
    // speed the car was moved at.
    const Vector3 velocity = heading_ * speed_;
    SetWheels(true);
    Owner().SetLayer(drivenLayer_);
    car->SetEnabled(true);
    body->SetKinematic(false);
    body->SetVelocity(velocity);
    body->SetAngularVelocity(Vector3(0.0f));
  } else {
    heading_ = Flat(GetTransform().Forward());
    speed_ = std::max(0.0f, glm::dot(body->Velocity(), heading_));
    car->Release();
    car->SetEnabled(false);
    body->SetKinematic(true);
    SetWheels(false);
    drivenLayer_ = Owner().Layer();
    Owner().SetLayer(kMovedLayer);
  }
  driven_ = driven;
}

}  // namespace kits
