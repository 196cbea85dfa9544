#pragma once
// Private to the physics layer.
#include <cstdint>
#include <vector>

#include "engine/physics/Collision.h"
#include "engine/physics/PairIndex.h"
#include "engine/scene/Handle.h"

class btCollisionDispatcher;
class btCollisionObject;
class btManifoldPoint;

namespace engine {

class Collider;
class SceneObject;

// Turns each step's touching pairs into enter, stay and exit events and delivers them to
// both parties (and to each side's body object). Events are gathered first and delivered
// after, so callbacks may switch colliders off or destroy them: every call re-checks both
// sides, and a pair ended mid-dispatch gets its single exit once the pass is over.
class ContactTracker {
 public:
  // Reads the contacts of the step just taken and delivers its events.
  void Update(btCollisionDispatcher& dispatcher);

  struct Event;
  // Ends every pair of a collider that leaves the world; returns their exits, which the
  // caller delivers once the collider is out (so callbacks see the world settled).
  std::vector<Event> TakeExits(Collider& collider);
  // Delivers now, or right after the dispatch in progress.
  void Deliver(std::vector<Event> events);
  std::size_t PairCount() const { return pairs_.size(); }

  enum class Kind { Enter, Stay, Exit };
  struct Event {
    Kind kind;
    Collider* a;
    Collider* b;
    Handle<Collider> ha;
    Handle<Collider> hb;
    Handle<SceneObject> bodyObjectA;  // set when the body sits on another object
    Handle<SceneObject> bodyObjectB;
    bool trigger;
    std::vector<ContactPoint> contacts;  // as side a sees them
    Vector3 relativeVelocity{0.0f};
    Vector3 impulse{0.0f};
  };

 private:
  struct Pair {
    Collider* a = nullptr;
    Collider* b = nullptr;
    std::uint64_t stamp = 0;
    bool entered = false;  // the enter event reached the parties
    bool trigger = false;
    bool fresh = false;    // not entered yet: gather contact points
    std::vector<ContactPoint> contacts;  // as side a sees them
    Vector3 relativeVelocity{0.0f};      // b's velocity minus a's
    Vector3 impulse{0.0f};
  };

  Pair* Touch(Collider* a, Collider* b);
  // The pair, marked as touching this step; nullptr when the two report nothing.
  Pair* Stamp(Collider* c0, Collider* c1);
  void AddContact(Pair& pair, bool aIs0, const btManifoldPoint& point);
  static bool HasOneCollider(const btCollisionObject* object);
  void RemovePair(std::size_t index);
  static void ForgetPartner(Collider& collider, const Collider* partner);
  static Vector3 ImpactVelocity(const Collider& collider);
  Event MakeEvent(Kind kind, const Pair& pair) const;
  void DeliverOne(const Event& event);
  void DeliverSide(const Event& event, bool sideA);

  std::vector<Pair> pairs_;
  PairIndex index_;
  std::vector<Event> queued_;
  std::uint64_t stamp_ = 0;
  bool dispatching_ = false;
};

}  // namespace engine
