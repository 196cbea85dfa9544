/*
 * Keeps two lists, named calls and late destroys, each entry stamped with the scaled time it is
 * due. Add and DestroyLater append, Cancel only marks, and Run fires what is due and then sweeps
 * the dead entries out. Because nothing but Run erases, a callback may add or cancel calls while
 * Run is walking the list.
 */
#include "engine/sequence/DelayedCalls.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"

namespace engine {

double DelayedCalls::Now() const { return Runtime::Current().TimeNow().scaledTime; }

void DelayedCalls::Add(Component& target, std::string name, double delay, double repeat) {
  // A negative delay counts as 0 and is due at once; a negative repeat counts as 0, a single call.
  calls_.push_back(Call{Handle<Component>(&target), std::move(name), Now() + std::max(0.0, delay),
                        std::max(0.0, repeat)});
}

void DelayedCalls::Cancel(const Component& target, std::string_view name) {
  for (Call& c : calls_) {
    if (c.target.Get() == &target && c.name == name) c.cancelled = true;
  }
}

void DelayedCalls::CancelAll(const Component& target) {
  for (Call& c : calls_) {
    if (c.target.Get() == &target) c.cancelled = true;
  }
}

bool DelayedCalls::IsPending(const Component& target, std::string_view name) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
    return !c.cancelled && c.target.Get() == &target && c.name == name;
  });
}

void DelayedCalls::DestroyLater(SceneObject& object, double delay) {
  destroys_.push_back(LateDestroy{Handle<SceneObject>(&object), Now() + std::max(0.0, delay)});
}

void DelayedCalls::Run(double scaledTime) {
  Runtime& runtime = Runtime::Current();
  // Counted once, so calls added by a callback wait for the next Run.
  const std::size_t n = calls_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (calls_[i].cancelled) continue;
    Component* target = calls_[i].target.Get();
    if (target == nullptr) {
      calls_[i].cancelled = true;  // died with its component
      continue;
    }
    if (scaledTime < calls_[i].due) continue;
    std::string name = calls_[i].name;  // the call may add entries and move the vector
    if (calls_[i].repeat > 0.0) {
      // Stepped from the due time, not from now, so the beat does not drift: due 1.0, repeat 0.5,
      // run at 1.2 gives 1.5.
      calls_[i].due += calls_[i].repeat;
    } else {
      calls_[i].cancelled = true;
    }
    runtime.Call(*target, "delayed call", [&] {
      if (!target->CallMethod(name)) {
        Log::Error("delayed call \"" + name + "\": " + target->TypeName() + " on " + target->Name() +
                   " has no such method");
      }
    });
  }
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.cancelled; }),
               calls_.end());

  const std::size_t m = destroys_.size();
  for (std::size_t i = 0; i < m; ++i) {
    SceneObject* object = destroys_[i].object.Get();
    if (object != nullptr && scaledTime >= destroys_[i].due) {
      // Emptied first, so the sweep below drops this entry whatever Destroy does with the object.
      destroys_[i].object.Reset();
      runtime.Destroy(*object);
    }
  }
  destroys_.erase(std::remove_if(destroys_.begin(), destroys_.end(),
                                 [](const LateDestroy& d) { return d.object.Get() == nullptr; }),
                  destroys_.end());
}

}  // namespace engine
