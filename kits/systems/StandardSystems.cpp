#include "kits/systems/StandardSystems.h"

#include <memory>

#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiChangeLog.h"
#include "engine/ui/UiSystem.h"
#include "kits/systems/PhysicsParticleHits.h"
#include "kits/touch_controls/TouchInputSystem.h"
#include "kits/tween/Tweener.h"

namespace kits {

// The order here is the order in every phase (each system's Order() says the same, so a front
// end's own systems, registered before or after, still run first):
//   input:      UI layer (presses, clicks, focus) -> touch controls (named axes and buttons)
//   world step: physics (step, buffered contacts)
//   animation:  animators -> navigation crowd -> tweens
//   present:    UI paint -> UI change log (headless) -> audio mix
//   scene load: navigation bakes the surface
// Colliding particles ask the physics world through a service (PhysicsParticleHits).
void RegisterStandardSystems(engine::Runtime& runtime, const StandardSystemOptions& options) {
  runtime.AddSystem(std::make_unique<engine::UiSystem>());
  runtime.AddSystem(std::make_unique<TouchInputSystem>());
  runtime.AddSystem(std::make_unique<engine::PhysicsWorld>());
  runtime.AddSystem(std::make_unique<engine::AnimationSystem>());
  runtime.AddSystem(std::make_unique<engine::NavMesh>());
  runtime.AddSystem(std::make_unique<Tweener>());
  if (options.uiChangeLog) runtime.AddSystem(std::make_unique<engine::UiChangeLog>());
  runtime.AddSystem(std::make_unique<engine::AudioSystem>());
  runtime.GetServices().Set<engine::ParticleHitTest>(std::make_shared<PhysicsParticleHits>());
}

}  // namespace kits
