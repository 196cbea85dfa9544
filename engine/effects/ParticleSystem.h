#pragma once
#include <cstdint>
#include <random>
#include <vector>

#include "engine/effects/Particle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {

// Emits small camera-facing quads from the object's position into a cone around its forward
// axis. Plays on activation when asked; deactivating the object stops it and clears it. The
// frame advances it by scaled time unless Simulate() took over (which pauses it, so the caller
// drives it) or it is paused.
//
// With `collision` on, the paths its particles took are tested against the world every
// `collisionInterval` (a low rate: cheap with many particles, and a hit is noticed that much
// later). A particle that meets a collider dies there, and both sides are told through
// OnParticleCollision: the emitter's components get the object hit, the hit object's
// components get the emitter's object. Its own hierarchy is never hit.
class ParticleSystem : public Component {
 public:
  // Starts (or restarts) emission from the beginning of its duration.
  void Play();
  // Stops emitting; live particles fade out unless clear is true.
  void Stop(bool clear = false);
  void Pause() { paused_ = true; }
  void Clear() { particles_.clear(); }
  // Emits count particles now, whether emission is on or not.
  void Emit(int count);
  // Advances by seconds by hand and leaves the system paused.
  void Simulate(float seconds);

  bool IsPlaying() const { return playing_ && !paused_; }
  bool IsPaused() const { return paused_; }
  bool IsEmitting() const { return playing_ && emitting_; }
  std::size_t ParticleCount() const { return particles_.size(); }
  const std::vector<Particle>& Particles() const { return particles_; }
  // Moves every live particle by offset, as when the whole world is shifted under them
  // (particles live in world space, so moving the emitter leaves them where they were).
  void ShiftParticles(const Vector3& offset) {
    for (Particle& p : particles_) {
      p.position += offset;
      p.tested += offset;
    }
  }

  void OnActivate() override;
  void OnDeactivate() override;
  void OnFrame() override;

  bool playOnActivation = true;
  bool looping = true;
  float duration = 5.0f;        ///< seconds of emission per cycle
  bool emissionEnabled = true;  ///< the continuous rate below; Emit() ignores it
  float emissionRate = 10.0f;   ///< particles per second
  float startLifetime = 1.0f;
  float startSpeed = 2.0f;
  float startSize = 0.2f;
  Vector4 startColor{1.0f};
  Vector4 endColor{1.0f, 1.0f, 1.0f, 0.0f};  ///< colour at the end of life
  float gravity = 0.0f;       ///< world units per second squared, pulls down
  float coneAngle = 25.0f;    ///< degrees either side of forward
  std::size_t maxParticles = 1000;
  bool collision = false;
  float collisionInterval = 0.1f;       ///< seconds between tests
  std::uint32_t collidesWith = ~0u;     ///< layers it collides with
  std::size_t Collisions() const { return collisions_; }  ///< particles that hit, over its life

 private:
  void Advance(float seconds);
  void Spawn();
  void TestCollisions();
  void Deliver(SceneObject& to, SceneObject& other);

  std::vector<Particle> particles_;
  std::minstd_rand random_{12345};
  bool playing_ = false;
  bool paused_ = false;
  bool emitting_ = false;
  float elapsed_ = 0.0f;
  float owed_ = 0.0f;  // fraction of a particle carried over between frames
  float sinceTest_ = 0.0f;
  std::size_t collisions_ = 0;
  // Kept between tests so that a test allocates nothing once they have grown.
  std::vector<Handle<SceneObject>> hits_;
  std::vector<Component*> receivers_;
  bool warnedNoWorld_ = false;
};

}  // namespace engine
