#pragma once
#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"
#include "engine/sequence/Sequence.h"

namespace engine {

class SceneObject;
class Transform;
class Collider;
class TypeRegistry;
struct Collision;
struct ControllerHit;

// A piece of behaviour on a scene object. Override the callbacks you need; the runtime calls
// them in the frame order written down in Runtime.cpp. A callback that fails a checked access
// ends there, is logged once, and the frame goes on.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  SceneObject& Owner() const { return *owner_; }
  Transform& GetTransform() const;
  const std::string& Name() const;  // the owner's name

  // Disabled components get no frame, physics-step or late callbacks; switching fires the
  // activation or deactivation callback when the object is active.
  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, object active in the hierarchy, and not destroyed.
  bool IsActiveAndEnabled() const { return live_; }

  // Timed sequences owned by this component. Refused (empty id, one log line) when the object
  // is inactive. Deactivating the object stops all of them for good.
  SequenceId StartSequence(Sequence sequence);
  void StopSequence(SequenceId id);
  void StopAllSequences();
  std::size_t RunningSequenceCount() const { return sequences_.size(); }

  // Operations callable by name: delayed calls, named messages and animation events.
  void ExposeMethod(std::string name, std::function<void()> method);
  template <typename T>
  void ExposeMethod(std::string name, std::function<void(const T&)> method) {
    methods_.push_back({std::move(name), [m = std::move(method)](const std::any& arg) {
                          if (const T* value = std::any_cast<T>(&arg)) {
                            m(*value);
                          } else {
                            Fail("message payload has the wrong type");
                          }
                        }});
  }
  bool HasMethod(std::string_view name) const;
  // Calls the named operation; false when this component has none by that name.
  bool CallMethod(std::string_view name, const std::any& arg = {});

  // Delayed calls by name, in scaled seconds. Several may be pending under one name; they fire
  // even while the object is inactive and die with the component.
  void Invoke(std::string_view name, double delaySeconds);
  void InvokeRepeating(std::string_view name, double delaySeconds, double repeatSeconds);
  void CancelInvoke(std::string_view name);
  void CancelInvoke();
  bool IsInvoking(std::string_view name) const;

  // ---- lifecycle callbacks ----
  virtual void OnCreate() {}       // once, when the object is first active (before any scene start)
  virtual void OnActivate() {}     // each time it becomes enabled and active
  virtual void OnSceneStart() {}   // once, before its first frame callback
  virtual void OnFrame() { wantsFrame_ = false; }
  virtual void OnPhysicsStep() { wantsPhysicsStep_ = false; }
  virtual void OnLateFrame() { wantsLateFrame_ = false; }
  virtual void OnDeactivate() {}   // disabled, object hidden, destroyed or scene unloaded
  virtual void OnDestroyed() {}    // once, before the memory goes

  // ---- contact and engine callbacks (delivered by the physics, animation and UI layers) ----
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnControllerHit(const ControllerHit&) {}
  virtual void OnParticleCollision(SceneObject&) {}
  virtual void OnAnimatorIK(int /*layer*/) {}
  virtual void OnAnimatorMove() {}
  virtual void OnImmediateGui() {}

  // Readable type name for log lines.
  std::string TypeName() const;

 protected:
  // Also keeps this component, while it is switched on, in the registry of T (a base class or
  // an interface such as a damage receiver), besides the one of its own type. Called from the
  // constructor; Registered<T>() then finds every kind of T.
  template <typename T>
  void AlsoRegisterAs() {
    extraRegistries_.push_back({&typeid(T), nullptr, -1});
  }

 private:
  friend class SceneObject;
  friend class Runtime;
  friend class CallbackList;
  friend struct Sequence::promise_type;
  friend void ResumeSequence(Sequence::Handle h);

  struct NamedMethod {
    std::string name;
    std::function<void(const std::any&)> call;
  };

  void RefreshLive();
  void SetLive(bool live);
  void RunCreate();
  void ForgetSequence(Sequence::Handle h);
  void DestroySequence(Sequence::Handle h);

  SceneObject* owner_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool live_ = false;
  bool startQueued_ = false;
  bool wantsFrame_ = true;
  bool wantsPhysicsStep_ = true;
  bool wantsLateFrame_ = true;
  std::int32_t listSlot_[3] = {-1, -1, -1};
  TypeRegistry* typeRegistry_ = nullptr;  // the runtime's registry of this component's type
  std::int32_t typeSlot_ = -1;
  struct ExtraRegistry {
    const std::type_info* type;
    TypeRegistry* registry;
    std::int32_t slot;
  };
  std::vector<ExtraRegistry> extraRegistries_;
  std::vector<Sequence::Handle> sequences_;
  std::vector<NamedMethod> methods_;
};

}  // namespace engine
