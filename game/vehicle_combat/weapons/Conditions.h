#pragma once
#include <functional>
#include <vector>

#include "game/vehicle_combat/Event.h"

namespace tarsk::kestrel {

enum class BooleanConditionsEvaluationType { And = 0, Or = 1 };

// A linked boolean value compared with a reference value.
struct Condition {
  std::function<bool()> value;  ///< the linked value; a missing link reads false
  bool referenceValue = true;
  bool Met() const { return (value ? value() : false) == referenceValue; }
};

// The firing conditions of a weapon: all (And) or any (Or) of a list of conditions.
struct Conditions {
  BooleanConditionsEvaluationType evaluationType = BooleanConditionsEvaluationType::And;
  std::vector<Condition> conditionsList;
  Event<> onConditionsMet;
  Event<> onConditionsFailed;

  // An empty list is met under And and not under Or. Raises the matching event.
  bool ConditionsMet() {
    bool met = evaluationType == BooleanConditionsEvaluationType::And;
    for (const Condition& c : conditionsList) {
      if (evaluationType == BooleanConditionsEvaluationType::And && !c.Met()) {
        met = false;
        break;
      }
      if (evaluationType == BooleanConditionsEvaluationType::Or && c.Met()) {
        met = true;
        break;
      }
    }
    if (met) {
      onConditionsMet.Invoke();
    } else {
      onConditionsFailed.Invoke();
    }
    return met;
  }
};

}  // namespace tarsk::kestrel
