/*
 * Compares the contact points Bullet holds after a step with the pairs known from earlier steps.
 * Update() stamps each pair found touching, turns new, lasting and ended pairs into events, and
 * only then hands them to Deliver(), so callbacks do not run while it walks the manifolds or
 * pairs_. pairs_ is a dense list; index_ maps two colliders, lower address first, to a slot in it,
 * and each collider's touching_ lists its partners. These must change together, which Touch() and
 * RemovePair() see to.
 */
#include "engine/physics/ContactTracker.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

// Bullet keeps points a little apart from the surface; closer than this counts as touching.
constexpr float kTouchDistance = 0.01f;

bool IsDynamic(const Collider& c) {
  const Rigidbody* body = c.AttachedRigidbody();
  return body != nullptr && !body->IsKinematic() && body->IsRegistered();
}

}  // namespace

// Dynamic bodies have already bounced by the time contacts are read: use their velocity from
// before the step. Kinematic bodies only get theirs during the step.
Vector3 ContactTracker::ImpactVelocity(const Collider& c) {
  const Rigidbody* body = c.AttachedRigidbody();
  if (body == nullptr || !body->IsRegistered()) return Vector3(0.0f);
  return body->IsKinematic() ? body->Velocity() : body->preStepVelocity_;
}

void ContactTracker::ForgetPartner(Collider& c, const Collider* partner) {
  auto& list = c.touching_;
  auto it = std::find(list.begin(), list.end(), partner);
  if (it != list.end()) {
    *it = list.back();
    list.pop_back();
  }
}

ContactTracker::Pair* ContactTracker::Touch(Collider* a, Collider* b) {
  if (a == b || a == nullptr || b == nullptr) return nullptr;
  // One body touching its own parts is no contact.
  if (a->body_ != nullptr && a->body_ == b->body_) return nullptr;
  // One fixed order gives a pair the same key whichever way Bullet reports it; code that calls
  // index_.Find() must order its arguments the same way.
  if (b < a) std::swap(a, b);
  if (std::uint32_t found = index_.Find(a, b); found != PairIndex::kNone) return &pairs_[found];

  bool trigger = a->isTrigger_ || b->isTrigger_;
  if (!trigger) {
    if (!a->ReportsCollisions() || !b->ReportsCollisions()) return nullptr;
    // Two colliders with no dynamic body between them, such as a kinematic door and a wall, make a
    // pair only when one is a trigger.
    if (!IsDynamic(*a) && !IsDynamic(*b)) return nullptr;
  }
  // The size before the append is the slot the new pair gets. The returned pointer holds only
  // until pairs_ next grows or loses an entry.
  index_.Set(a, b, static_cast<std::uint32_t>(pairs_.size()));
  Pair& p = pairs_.emplace_back();
  p.a = a;
  p.b = b;
  p.trigger = trigger;
  a->touching_.push_back(b);
  b->touching_.push_back(a);
  return &p;
}

ContactTracker::Pair* ContactTracker::Stamp(Collider* c0, Collider* c1) {
  Pair* pair = Touch(c0, c1);
  // Only the first call per pair and step gets past this line, so points from further manifolds
  // add up instead of wiping earlier ones. A pair whose enter has not been delivered starts
  // gathering anew each step, which keeps old points out of its enter event.
  if (pair == nullptr || pair->stamp == stamp_) return pair;
  pair->stamp = stamp_;
  pair->fresh = !pair->entered;
  if (pair->fresh) {
    pair->contacts.clear();
    pair->impulse = Vector3(0.0f);
  }
  return pair;
}

void ContactTracker::AddContact(Pair& pair, bool aIs0, const btManifoldPoint& pt) {
  // Bullet's normal points from body 1 to body 0; pairs see it from side a.
  const Vector3 normal = bullet::FromBt(pt.m_normalWorldOnB) * (aIs0 ? 1.0f : -1.0f);
  const Vector3 point = (bullet::FromBt(pt.getPositionWorldOnA()) + bullet::FromBt(pt.getPositionWorldOnB())) * 0.5f;
  pair.contacts.push_back({point, normal, pt.getDistance(), pair.a, pair.b});
  // The normal already points towards side a, so the sum is the push on a; DeliverSide() negates
  // it for b.
  pair.impulse += normal * pt.getAppliedImpulse();
  if (pair.contacts.size() == 1) pair.relativeVelocity = ImpactVelocity(*pair.b) - ImpactVelocity(*pair.a);
}

bool ContactTracker::HasOneCollider(const btCollisionObject* object) {
  return object->getUserIndex() != kBodyTag ||
         static_cast<const Rigidbody*>(object->getUserPointer())->colliders_.size() <= 1;
}

void ContactTracker::RemovePair(std::size_t i) {
  Pair& p = pairs_[i];
  ForgetPartner(*p.a, p.b);
  ForgetPartner(*p.b, p.a);
  index_.Erase(p.a, p.b);
  // The last pair fills the gap, so its index entry must follow: removing slot 1 of 5 moves slot 4
  // into slot 1. Pair pointers and slot numbers taken before this call are stale.
  if (i + 1 != pairs_.size()) {
    pairs_[i] = std::move(pairs_.back());
    index_.Set(pairs_[i].a, pairs_[i].b, static_cast<std::uint32_t>(i));
  }
  pairs_.pop_back();
}

void ContactTracker::Update(btCollisionDispatcher& dispatcher) {
  ++stamp_;
  const int manifolds = dispatcher.getNumManifolds();
  for (int m = 0; m < manifolds; ++m) {
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
    const int n = manifold->getNumContacts();
    if (n == 0) continue;
    const btCollisionObject* o0 = manifold->getBody0();
    const btCollisionObject* o1 = manifold->getBody1();
    if (HasOneCollider(o0) && HasOneCollider(o1)) {
      // The usual case: one collider on each side, so one pair for the whole manifold.
      int first = 0;
      while (first < n && manifold->getContactPoint(first).getDistance() > kTouchDistance) ++first;
      if (first == n) continue;
      Collider* c0 = ColliderOf(o0, -1);
      Pair* pair = Stamp(c0, ColliderOf(o1, -1));
      if (pair == nullptr || !pair->fresh || pair->trigger) continue;
      for (int i = first; i < n; ++i) {
        const btManifoldPoint& pt = manifold->getContactPoint(i);
        if (pt.getDistance() <= kTouchDistance) AddContact(*pair, pair->a == c0, pt);
      }
      continue;
    }
    // A body built from several colliders can touch with a different one at each point, so the
    // pair is looked up per point.
    for (int i = 0; i < n; ++i) {
      const btManifoldPoint& pt = manifold->getContactPoint(i);
      if (pt.getDistance() > kTouchDistance) continue;
      Collider* c0 = ColliderOf(o0, pt.m_index0);
      Pair* pair = Stamp(c0, ColliderOf(o1, pt.m_index1));
      if (pair != nullptr && pair->fresh && !pair->trigger) AddContact(*pair, pair->a == c0, pt);
    }
  }

  std::vector<Event> events;
  for (std::size_t i = 0; i < pairs_.size();) {
    Pair& p = pairs_[i];
    if (p.stamp == stamp_) {
      // The entered flag is set on delivery, not here, so a pair whose enter was dropped is
      // offered again on the next step it touches. Solid pairs that entered earlier produce no
      // event while they last.
      if (!p.entered) {
        events.push_back(MakeEvent(Kind::Enter, p));
      } else if (p.trigger) {
        events.push_back(MakeEvent(Kind::Stay, p));
      }
      ++i;
      continue;
    }
    // A pair that never entered leaves without an exit.
    if (p.entered) events.push_back(MakeEvent(Kind::Exit, p));
    RemovePair(i);  // the last pair moved into slot i
  }
  Deliver(std::move(events));
}

std::vector<ContactTracker::Event> ContactTracker::TakeExits(Collider& collider) {
  std::vector<Event> exits;
  // Each pass shortens touching_ by one, through RemovePair() or the fallback below, so the loop
  // ends.
  while (!collider.touching_.empty()) {
    Collider* partner = collider.touching_.back();
    const std::uint32_t found =
        &collider < partner ? index_.Find(&collider, partner) : index_.Find(partner, &collider);
    if (found == PairIndex::kNone) {  // not expected: keep the lists consistent anyway
      collider.touching_.pop_back();
      ForgetPartner(*partner, &collider);
      continue;
    }
    const Pair& p = pairs_[found];
    if (p.entered) exits.push_back(MakeEvent(Kind::Exit, p));
    RemovePair(found);
  }
  return exits;
}

ContactTracker::Event ContactTracker::MakeEvent(Kind kind, const Pair& p) const {
  Event e{kind, p.a, p.b, Handle<Collider>(p.a), Handle<Collider>(p.b), {}, {}, p.trigger, {}, p.relativeVelocity,
          p.impulse};
  // The body's object is noted only when it differs from the collider's; otherwise its components
  // would get the same event twice.
  if (Rigidbody* body = p.a->AttachedRigidbody(); body != nullptr && &body->Owner() != &p.a->Owner()) {
    e.bodyObjectA = Handle<SceneObject>(&body->Owner());
  }
  if (Rigidbody* body = p.b->AttachedRigidbody(); body != nullptr && &body->Owner() != &p.b->Owner()) {
    e.bodyObjectB = Handle<SceneObject>(&body->Owner());
  }
  if (kind == Kind::Enter && !p.trigger) e.contacts = p.contacts;
  return e;
}

void ContactTracker::Deliver(std::vector<Event> events) {
  if (dispatching_) {
    for (Event& e : events) queued_.push_back(std::move(e));
    return;
  }
  dispatching_ = true;
  for (Event& e : events) DeliverOne(e);
  // Pairs ended by the callbacks above: their exits come once the pass is over.
  while (!queued_.empty()) {
    std::vector<Event> more;
    // Callbacks may append to queued_ while this batch runs, so it is swapped out first; the loop
    // repeats until no new events come.
    more.swap(queued_);
    for (Event& e : more) DeliverOne(e);
  }
  dispatching_ = false;
}

void ContactTracker::DeliverOne(const Event& e) {
  if (e.kind != Kind::Exit) {
    // Both sides must still exist and still be in the world, and the pair still touching.
    if (e.ha.Get() == nullptr || e.hb.Get() == nullptr) return;
    const std::uint32_t found = index_.Find(e.a, e.b);
    if (found == PairIndex::kNone) return;
    Pair& p = pairs_[found];
    if (e.kind == Kind::Enter) {
      if (p.entered) return;
      // Set before the callbacks run: if one of them takes the collider out, TakeExits() sees an
      // entered pair and the enter gets its matching exit.
      p.entered = true;
    } else if (!p.entered) {
      return;
    }
  }
  DeliverSide(e, true);
  DeliverSide(e, false);
}

void ContactTracker::DeliverSide(const Event& e, bool sideA) {
  Collider& self = sideA ? *e.a : *e.b;
  Collider& other = sideA ? *e.b : *e.a;
  // Exits still reach the side that stays; the leaving side may be gone already.
  if (!self.IsAlive() && e.kind != Kind::Exit) return;

  Collision collision;
  if (!e.trigger) {
    collision.thisCollider = &self;
    collision.collider = &other;
    collision.rigidbody = other.IsAlive() ? other.AttachedRigidbody() : nullptr;
    // The stored value is b minus a, already the view of side a. With a at rest and b falling at
    // 5, a reads -5 on y and b reads +5.
    collision.relativeVelocity = sideA ? e.relativeVelocity : -e.relativeVelocity;
    collision.impulse = sideA ? e.impulse : -e.impulse;
    collision.contacts.reserve(e.contacts.size());
    for (const ContactPoint& c : e.contacts) {
      ContactPoint seen = c;
      if (!sideA) seen.normal = -c.normal;
      seen.thisCollider = &self;
      seen.otherCollider = &other;
      collision.contacts.push_back(seen);
    }
  }

  SceneObject* objects[2] = {&self.Owner(), (sideA ? e.bodyObjectA : e.bodyObjectB).Get()};
  Runtime& runtime = Runtime::Current();
  std::vector<Component*> receivers;
  for (SceneObject* object : objects) {
    if (object == nullptr || !object->IsAlive()) continue;
    receivers.clear();
    // Works on a copy because a callback may add or remove components. The check below runs right
    // before each call, so a component switched off by an earlier one is skipped.
    for (const auto& c : object->Components()) receivers.push_back(c.get());
    for (Component* c : receivers) {
      if (!c->IsAlive() || !c->IsActiveAndEnabled()) continue;
      switch (e.kind) {
        case Kind::Enter:
          if (e.trigger) {
            runtime.Call(*c, "trigger enter", [&] { c->OnTriggerEnter(other); });
          } else {
            runtime.Call(*c, "collision enter", [&] { c->OnCollisionEnter(collision); });
          }
          break;
        case Kind::Stay:
          runtime.Call(*c, "trigger stay", [&] { c->OnTriggerStay(other); });
          break;
        case Kind::Exit:
          if (e.trigger) {
            runtime.Call(*c, "trigger exit", [&] { c->OnTriggerExit(other); });
          } else {
            runtime.Call(*c, "collision exit", [&] { c->OnCollisionExit(collision); });
          }
          break;
      }
    }
  }
}

}  // namespace engine
