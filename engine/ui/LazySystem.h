#pragma once
#include <memory>

#include "engine/scene/Runtime.h"

namespace engine {

// Runtime systems made on first use (the UI layer, the animation pass, tweens, touch controls).
// The frame loop walks its system list while calling hooks, so a system must not be added from
// inside a hook (a click listener starting the first tween, a contact creating the first
// animator): the walk would go on over freed memory. Inside a hook the new system is usable at
// once but joins the frame loop at the end of the frame, through the main-thread queue.
class LazySystem {
 public:
  template <typename T>
  static T& FindOrAdd() {
    Runtime& runtime = Runtime::Current();
    if (T* s = runtime.GetSystem<T>()) return *s;
    Services& services = runtime.GetServices();
    if (T* pending = services.Get<T>()) return *pending;
    auto owned = std::make_shared<std::unique_ptr<T>>(std::make_unique<T>());
    T& ref = **owned;
    if (!InsideHook()) return runtime.AddSystem(std::move(*owned));
    services.Set<T>(std::shared_ptr<T>(&ref, [](T*) {}));  // found by the next lookup, not owned
    runtime.MainThread().Post([&runtime, owned] {
      runtime.GetServices().Remove<T>();
      runtime.AddSystem(std::move(*owned));
    });
    return ref;
  }

  // Marks a system hook that runs game code (listeners, events, tween callbacks).
  class HookScope {
   public:
    HookScope() { ++depth_; }
    ~HookScope() { --depth_; }
    HookScope(const HookScope&) = delete;
    HookScope& operator=(const HookScope&) = delete;
  };

  // True inside a marked hook or a physics step (whose world step delivers contacts).
  static bool InsideHook() { return depth_ > 0 || Runtime::Current().TimeNow().inPhysicsStep; }

 private:
  static inline int depth_ = 0;
};

}  // namespace engine
