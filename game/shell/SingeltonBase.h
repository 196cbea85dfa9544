#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/World.h"

namespace game {

// A component of which one lives for the whole run. Instance finds it in the loaded scenes,
// or makes a holder object for it when there is none; the first copy created moves to the
// survive-loads scene and every later copy removes its own object.
template <typename T>
class SingeltonBase : public engine::Component {
 public:
  static T* Instance() {
    if (T* live = _instance.Get()) return live;
    if (T* found = engine::FindObjectOfType<T>()) {
      _instance = found;
      return found;
    }
    // The holder's creation step (below) takes the new component as the instance.
    engine::SceneObject& holder = engine::CreateObject(std::string("[") + HolderName() + "]");
    T& made = holder.AddComponent<T>();
    if (!_instance) _instance = &made;
    return _instance.Get();
  }
  static void ResetForTests() { _instance.Reset(); }

  void OnCreate() override { Awake(); }

 protected:
  // The creation step; a derived class that overrides it calls this one.
  virtual void Awake() {
    if (T* live = _instance.Get(); live != nullptr && live != this) {
      engine::Destroy(&Owner());
      return;
    }
    _instance = static_cast<T*>(this);
    engine::SurviveLoads(Owner());
  }

  static const char* HolderName() { return "Singleton"; }

  static engine::Handle<T> _instance;
};

template <typename T>
engine::Handle<T> SingeltonBase<T>::_instance;

}  // namespace game
