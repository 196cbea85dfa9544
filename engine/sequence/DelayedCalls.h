#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Handle.h"

namespace engine {

class Component;
class SceneObject;

// Calls by name after a delay in scaled seconds, and destroys after a delay. Independent of
// timed sequences: they fire on inactive objects and die with their component.
class DelayedCalls {
 public:
  void Add(Component& target, std::string name, double delay, double repeat);
  void Cancel(const Component& target, std::string_view name);
  void CancelAll(const Component& target);
  bool IsPending(const Component& target, std::string_view name) const;
  void DestroyLater(SceneObject& object, double delay);

  // Fires everything due at scaledTime (at most once per entry per call).
  void Run(double scaledTime);
  std::size_t PendingCount() const { return calls_.size(); }

 private:
  struct Call {
    Handle<Component> target;
    std::string name;
    double due;
    double repeat;
    bool cancelled = false;
  };
  struct LateDestroy {
    Handle<SceneObject> object;
    double due;
  };
  double Now() const;

  std::vector<Call> calls_;
  std::vector<LateDestroy> destroys_;
};

}  // namespace engine
