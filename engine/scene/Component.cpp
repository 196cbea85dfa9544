/*
 * Carries a component through creation, activation, its sequences and its named methods. RunCreate
 * sets created_, without which RefreshLive cannot turn the component live; SetLive then registers
 * it with the current Runtime and fires the activation callback. Coroutine frames are owned
 * through sequences_, so a frame destroyed here is first forgotten by the runtime's sequence
 * store. Delayed calls are kept by the Runtime under a method name.
 */
#include "engine/scene/Component.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"

namespace engine {

// Destroys frames directly, since DestroySequence would erase from the list being walked.
Component::~Component() {
  // Frames of sequences still owned here go with the component.
  for (Sequence::Handle h : sequences_) {
    Runtime::Current().Sequences().Forget(h);
    h.destroy();
  }
  sequences_.clear();
}

Transform& Component::GetTransform() const { return owner_->GetTransform(); }
const std::string& Component::Name() const { return owner_->Name(); }

// __cxa_demangle allocates its result with malloc, hence std::free as the deleter; if it fails,
// the mangled name is returned.
std::string Component::TypeName() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                   std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (created_) RefreshLive();
}

// created_ is set before OnCreate runs, so a nested call returns at once.
void Component::RunCreate() {
  if (created_) return;
  created_ = true;
  Runtime::Current().Call(*this, "creation", [this] { OnCreate(); });
}

void Component::RefreshLive() {
  bool should = IsAlive() && enabled_ && created_ && owner_ != nullptr && owner_->IsActiveInHierarchy();
  if (should != live_) SetLive(should);
}

// live_ changes before the callbacks run, so an OnActivate that disables its own component makes
// RefreshLive see true against false and switch it off again. startQueued_ keeps a second
// activation from queueing the start twice.
void Component::SetLive(bool live) {
  Runtime& runtime = Runtime::Current();
  live_ = live;
  if (live) {
    runtime.RegisterCallbacks(*this);
    if (!started_ && !startQueued_) {
      startQueued_ = true;
      runtime.QueueStart(*this);
    }
    runtime.Call(*this, "activation", [this] { OnActivate(); });
  } else {
    runtime.UnregisterCallbacks(*this);
    runtime.Call(*this, "deactivation", [this] { OnDeactivate(); });
  }
}

// Takes the frame over from the Sequence, so the refused path must destroy it itself. The id is
// copied out before the first resume, and the frame is not read afterwards.
SequenceId Component::StartSequence(Sequence sequence) {
  Sequence::Handle h = sequence.Release();
  if (!h) return {};
  if (!IsAlive() || owner_ == nullptr || !owner_->IsActiveInHierarchy()) {
    Log::Error("cannot start a sequence on " + (owner_ ? owner_->Name() : std::string("?")) +
               ": the object is inactive");
    h.destroy();
    return {};
  }
  Runtime& runtime = Runtime::Current();
  h.promise().owner = this;
  h.promise().id = runtime.NextSequenceId();
  SequenceId id{h.promise().id};
  sequences_.push_back(h);
  ResumeSequence(h);
  return id;
}

void Component::StopSequence(SequenceId id) {
  if (!id) return;
  for (Sequence::Handle h : sequences_) {
    if (h.promise().id == id.value) {
      // This erases from sequences_ and invalidates the loop's iterators, so the return must
      // follow.
      DestroySequence(h);
      return;
    }
  }
}

void Component::StopAllSequences() {
  // Walks a copy, because DestroySequence erases from sequences_.
  std::vector<Sequence::Handle> running = sequences_;
  for (Sequence::Handle h : running) DestroySequence(h);
}

void Component::DestroySequence(Sequence::Handle h) {
  if (h.promise().running) {
    // Stopped from inside its own step: finish the step, then go.
    h.promise().stopRequested = true;
    return;
  }
  Runtime::Current().Sequences().Forget(h);
  ForgetSequence(h);
  h.destroy();
}

void Component::ForgetSequence(Sequence::Handle h) {
  sequences_.erase(std::remove(sequences_.begin(), sequences_.end(), h), sequences_.end());
}

// The wrapper ignores its argument, so a method without parameters accepts any payload.
void Component::ExposeMethod(std::string name, std::function<void()> method) {
  methods_.push_back({std::move(name), [m = std::move(method)](const std::any&) { m(); }});
}

bool Component::HasMethod(std::string_view name) const {
  return std::any_of(methods_.begin(), methods_.end(), [&](const NamedMethod& m) { return m.name == name; });
}

// The first match in order of exposure wins; a later duplicate name is never reached.
bool Component::CallMethod(std::string_view name, const std::any& arg) {
  for (std::size_t i = 0; i < methods_.size(); ++i) {
    if (methods_[i].name == name) {
      auto call = methods_[i].call;  // the method may expose more methods while it runs
      call(arg);
      return true;
    }
  }
  return false;
}

void Component::Invoke(std::string_view name, double delaySeconds) {
  // The last argument is the repeat interval, 0.0 for a single call.
  Runtime::Current().Delayed().Add(*this, std::string(name), delaySeconds, 0.0);
}

void Component::InvokeRepeating(std::string_view name, double delaySeconds, double repeatSeconds) {
  Runtime::Current().Delayed().Add(*this, std::string(name), delaySeconds, repeatSeconds);
}

void Component::CancelInvoke(std::string_view name) { Runtime::Current().Delayed().Cancel(*this, name); }
void Component::CancelInvoke() { Runtime::Current().Delayed().CancelAll(*this); }
bool Component::IsInvoking(std::string_view name) const {
  return Runtime::Current().Delayed().IsPending(*this, name);
}

}  // namespace engine
