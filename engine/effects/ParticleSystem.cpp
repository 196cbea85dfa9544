/*
 * Moves, ages and colours particles in world space, and emits new ones from the object's position.
 * Advance does all the work of a step, driven by OnFrame or by Simulate: it moves the live
 * particles, runs a collision test when one is due, removes the expired and then spawns new ones.
 * A particle that hits something is only marked expired, so the same removal takes it. The system
 * counts as playing until emission has ended and the last particle is gone.
 */
#include "engine/effects/ParticleSystem.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Log.h"
#include "engine/effects/ParticleHitTest.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

// Live particles survive a restart; only the emission clock and the carried fraction go back to
// zero.
void ParticleSystem::Play() {
  playing_ = true;
  paused_ = false;
  emitting_ = true;
  elapsed_ = 0.0f;
  owed_ = 0.0f;
}

// Without clear, playing_ stays true while particles remain, and Advance drops it once the last
// one dies.
void ParticleSystem::Stop(bool clear) {
  emitting_ = false;
  if (clear) particles_.clear();
  if (particles_.empty()) playing_ = false;
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
}

// Goes straight to Advance, so it also moves a paused system. The pause then lasts until Play() or
// a deactivation.
void ParticleSystem::Simulate(float seconds) {
  Advance(seconds);
  paused_ = true;
}

void ParticleSystem::OnActivate() {
  RenderWorld::Current().particles.Add(*this);
  if (playOnActivation) Play();
}

void ParticleSystem::OnDeactivate() {
  RenderWorld::Current().particles.Remove(*this);
  Stop(true);
  paused_ = false;
}

void ParticleSystem::OnFrame() {
  if (!paused_) Advance(Time::DeltaTime());
}

void ParticleSystem::Advance(float seconds) {
  // Written as a negation so that NaN is turned away along with zero and negative steps.
  if (!(seconds > 0.0f)) return;
  for (Particle& p : particles_) {
    p.age += seconds;
    p.velocity.y -= gravity * seconds;
    p.position += p.velocity * seconds;
    // A lifetime of zero counts as fully aged, which avoids dividing by it.
    float t = p.lifetime > 0.0f ? p.age / p.lifetime : 1.0f;
    p.colour = glm::mix(startColor, endColor, glm::clamp(t, 0.0f, 1.0f));
  }
  sinceTest_ += seconds;
  if (collision && sinceTest_ >= collisionInterval) {
    sinceTest_ = 0.0f;
    TestCollisions();
  }
  // Has to follow the collision test, which ends a particle by setting its age to its lifetime.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (playing_ && emitting_) {
    float active = seconds;
    // Only the part of the step inside the duration emits: with a duration of 5, 4.9 elapsed and a
    // step of 0.3, about 0.1 s counts.
    if (!looping) active = std::fmax(0.0f, std::fmin(seconds, duration - elapsed_));
    elapsed_ += seconds;
    if (emissionEnabled && emissionRate > 0.0f) {
      // At 10 particles per second a frame of 1/60 s owes about 0.17, so roughly every sixth frame
      // spawns one.
      owed_ += emissionRate * active;
      while (owed_ >= 1.0f) {
        Spawn();
        owed_ -= 1.0f;
      }
    }
    if (!looping && elapsed_ >= duration) emitting_ = false;
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::Spawn() {
  // At the limit the request is dropped; Advance still deducts it from owed_, so no burst follows
  // when room appears.
  if (particles_.size() >= maxParticles) return;
  // A direction inside the cone: random tilt off forward, random turn around it.
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  // The square root spreads directions over the cone instead of crowding them at its axis: a draw
  // of 0.25 gives half the angle, 12.5 of 25 degrees.
  float tilt = glm::radians(coneAngle) * std::sqrt(unit(random_));
  float turn = glm::two_pi<float>() * unit(random_);
  Vector3 local(std::sin(tilt) * std::cos(turn), std::sin(tilt) * std::sin(turn), std::cos(tilt));
  const Transform& t = GetTransform();
  Particle p;
  p.position = t.Position();
  p.velocity = glm::normalize(t.Rotation() * local) * startSpeed;
  p.colour = startColor;
  p.size = startSize;
  p.lifetime = startLifetime;
  // The first test then covers the path right from the emission point.
  p.tested = p.position;
  particles_.push_back(p);
  // Emit() on a stopped system still shows its particles.
  playing_ = true;
}

}  // namespace engine

namespace engine {

void ParticleSystem::TestCollisions() {
  if (particles_.empty()) return;
  ParticleHitTest* world = Runtime::Current().GetServices().Get<ParticleHitTest>();
  if (world == nullptr) {
    if (!warnedNoWorld_) Log::Warning("particles of " + Owner().Name() + " collide, but nothing answers their hit tests");
    warnedNoWorld_ = true;
    return;
  }
  const Transform& root = GetTransform().Root();
  hits_.clear();
  for (Particle& p : particles_) {
    ParticleHit hit;
    // The segment joins the last tested point to the present one, so the frames between two tests
    // count as one straight line.
    if (world->Segment(p.tested, p.position, collidesWith, hit) && hit.object != nullptr &&
        !hit.object->GetTransform().IsChildOf(root)) {
      p.position = hit.point;
      p.age = p.lifetime;  // it ends where it struck
      hits_.emplace_back(hit.object);
    }
    p.tested = p.position;
  }
  // One entry per particle: two particles striking the same object count twice and are reported
  // twice.
  collisions_ += hits_.size();
  // Handles, as a callback may destroy either side.
  const Handle<SceneObject> self = &Owner();
  for (const Handle<SceneObject>& h : hits_) {
    // The handle is resolved again for the second delivery, since the first may have destroyed the
    // object.
    if (SceneObject* other = h.Get(); other != nullptr && self) Deliver(Owner(), *other);
    if (SceneObject* other = h.Get(); other != nullptr && self) Deliver(*other, Owner());
  }
}

void ParticleSystem::Deliver(SceneObject& to, SceneObject& other) {
  // A snapshot: a callback may add components to the object.
  receivers_.clear();
  for (const auto& c : to.Components()) receivers_.push_back(c.get());
  Runtime& runtime = Runtime::Current();
  for (Component* c : receivers_) {
    // Checked just before each call, because an earlier receiver may have disabled or destroyed
    // this one.
    if (c->IsAlive() && c->IsActiveAndEnabled()) {
      runtime.Call(*c, "particle collision", [&] { c->OnParticleCollision(other); });
    }
  }
}

}  // namespace engine
