#pragma once
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/scene/Component.h"
#include "game/vehicle_combat/Event.h"
#include "game/vehicle_combat/damage/HealthModifierType.h"
#include "game/vehicle_combat/damage/HealthType.h"

namespace engine {
class Collider;
}  // namespace engine

namespace tarsk::kestrel {

class DamageReceiver;

// A region that damages or heals what is inside it (a fire, a repair pad, a blast), by health
// type and weakening with distance from its centre.
class HealthModifierVolume : public engine::Component {
 public:
  struct HealthTypeChangeRate {
    const HealthType* healthType = nullptr;
    float changeRate = 0.0f;  ///< negative damages, positive heals
  };

  const HealthModifierType* healthModifierType = nullptr;
  std::vector<HealthTypeChangeRate> healthTypeChangeRates;
  bool continuousPerSecond = true;
  float maxEffectDistance = 500.0f;
  engine::AnimationCurve effectByDistanceCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f);
  Event<> onTriggered;  ///< a receiver of a health type the volume does not touch

  void Apply(DamageReceiver& receiver, bool perSecond);
  /// Applies to every receiver within maxEffectDistance.
  void Trigger(bool perSecond);

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;

 private:
  std::vector<engine::Collider*> overlaps_;
};

}  // namespace tarsk::kestrel
