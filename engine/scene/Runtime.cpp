#include "engine/scene/Runtime.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {
std::string Demangled(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}
}  // namespace

Runtime* Runtime::current_ = nullptr;

Runtime::Runtime(std::unique_ptr<Clock> clock)
    : clock_(clock ? std::move(clock) : std::make_unique<VirtualClock>()) {
  current_ = this;
}

Runtime::~Runtime() {
  scenes_.UnloadAll();
  systems_.clear();
  if (current_ == this) current_ = nullptr;
}

Runtime& Runtime::Current() {
  if (current_ == nullptr) {
    Log::Error("no runtime is running");
    std::terminate();
  }
  return *current_;
}

bool Runtime::HasCurrent() { return current_ != nullptr; }

void Runtime::InsertSystem(std::unique_ptr<RuntimeSystem> system) {
  const std::type_index type(typeid(*system));
  if (framesBegan_ || systemPasses_ > 0) {
    Fail(Demangled(typeid(*system)) + " registered once frames run: systems are registered before the first frame");
  }
  for (const SystemEntry& e : systems_) {
    if (e.type == type) Fail(Demangled(typeid(*system)) + " is registered already: one system of each type");
  }
  // After every system of the same or an earlier place: the order of registration breaks ties.
  const SystemOrder order = system->Order();
  auto at = std::find_if(systems_.begin(), systems_.end(),
                         [order](const SystemEntry& e) { return e.system->Order() > order; });
  systems_.insert(at, SystemEntry{type, std::move(system)});
}

void Runtime::MissingSystem(const std::type_info& type) {
  Fail("no " + Demangled(type) +
       " is registered with the runtime (the app and the test context register the engine's systems at start)");
}

std::vector<std::string> Runtime::SystemNames() const {
  std::vector<std::string> names;
  for (const SystemEntry& e : systems_) names.push_back(Demangled(typeid(*e.system)));
  return names;
}

void Runtime::Start(int firstScene) {
  scenes_.LoadNow(firstScene);
}

void Runtime::RunFrames(std::uint64_t count) {
  for (std::uint64_t i = 0; i < count && !quitRequested_; ++i) RunFrame();
}

void Runtime::RunSeconds(double seconds) {
  double end = time_.realTime + seconds - 1e-9;
  while (time_.realTime < end && !quitRequested_) RunFrame();
}

// The frame order. Every game callback runs inside one of these phases:
//   input                 systems' OnInput: front end (SDK clock, ad card, bots), UI layer,
//                         touch controls
//   0..n physics steps    each: components' physics callbacks -> systems' OnWorldStep (the
//                         physics world steps and delivers its buffered trigger and collision
//                         events) -> after-physics resumptions
//   frame callbacks
//   timed sequences
//   animation             systems' OnAnimate: animators (events, IK), navigation crowd, tweens
//   late callbacks
//   present               systems' OnPresent: UI paint, UI change log (headless), audio mix
//   end-of-frame resumptions -> delayed calls -> main-thread jobs -> destroy flush -> scene switch
// Within every phase the systems run in their SystemOrder; the list is fixed before the first
// frame. Scene starts queued by a phase run when that phase ends, so a copy spawned inside a
// callback is started after the callback returns and before its own first frame callback.
void Runtime::RunFrame() {
  framesBegan_ = true;
  time_.BeginFrame(clock_->NextFrameDelta());
  FlushStarts();

  ForEachSystem([](RuntimeSystem& s) { s.OnInput(); });
  FlushStarts();

  while (time_.TakeFixedStep()) DispatchPhysicsStep();

  frameList_.ForEach([this](Component& c) {
    Call(c, "frame", [&] { c.OnFrame(); });
    if (!c.wantsFrame_) frameList_.Remove(c);
  });
  FlushStarts();

  sequences_.ResumeTimed(time_.frameCount, time_.scaledTime, time_.realTime);
  FlushStarts();

  ForEachSystem([this](RuntimeSystem& s) { s.OnAnimate(time_.delta); });
  FlushStarts();

  lateList_.ForEach([this](Component& c) {
    Call(c, "late frame", [&] { c.OnLateFrame(); });
    if (!c.wantsLateFrame_) lateList_.Remove(c);
  });
  FlushStarts();

  ForEachSystem([](RuntimeSystem& s) { s.OnPresent(); });

  sequences_.ResumeEndOfFrame();
  delayed_.Run(time_.scaledTime);
  mainThread_.Drain();
  FlushStarts();

  FlushDestroyed();
  scenes_.AdvanceAsync();
  scenes_.ApplyPendingLoad();
}

void Runtime::DispatchPhysicsStep() {
  time_.inPhysicsStep = true;
  physicsList_.ForEach([this](Component& c) {
    Call(c, "physics step", [&] { c.OnPhysicsStep(); });
    if (!c.wantsPhysicsStep_) physicsList_.Remove(c);
  });
  FlushStarts();
  ForEachSystem([this](RuntimeSystem& s) { s.OnWorldStep(time_.fixedStep); });
  sequences_.ResumeAfterPhysicsStep();
  time_.inPhysicsStep = false;
  FlushStarts();
}

TypeRegistry& Runtime::Registry(const std::type_info& type) {
  std::unique_ptr<TypeRegistry>& registry = registries_[std::type_index(type)];
  if (!registry) registry = std::make_unique<TypeRegistry>();
  return *registry;
}

// Switched on: the component's callbacks and its type's registry take it; switched off or
// destroyed: both let go at once.
void Runtime::RegisterCallbacks(Component& c) {
  if (c.typeRegistry_ == nullptr) c.typeRegistry_ = &Registry(typeid(c));
  c.typeRegistry_->Add(c, c.typeSlot_);
  for (Component::ExtraRegistry& extra : c.extraRegistries_) {
    if (*extra.type == typeid(c)) continue;  // a base registering as itself is there already
    if (extra.registry == nullptr) extra.registry = &Registry(*extra.type);
    extra.registry->Add(c, extra.slot);
  }
  if (c.wantsFrame_) frameList_.Add(c);
  if (c.wantsPhysicsStep_) physicsList_.Add(c);
  if (c.wantsLateFrame_) lateList_.Add(c);
}

void Runtime::UnregisterCallbacks(Component& c) {
  if (c.typeRegistry_ != nullptr) c.typeRegistry_->Remove(c.typeSlot_);
  for (Component::ExtraRegistry& extra : c.extraRegistries_) {
    if (extra.registry != nullptr) extra.registry->Remove(extra.slot);
  }
  frameList_.Remove(c);
  physicsList_.Remove(c);
  lateList_.Remove(c);
}

void Runtime::QueueStart(Component& c) { pendingStarts_.emplace_back(&c); }

void Runtime::FlushStarts() {
  if (flushingStarts_) return;  // starts queued by a start run in this same flush
  flushingStarts_ = true;
  for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
    Component* c = pendingStarts_[i].Get();
    if (c == nullptr) continue;
    c->startQueued_ = false;
    if (c->started_) continue;
    if (!c->live_) continue;  // started when it is next enabled and active
    c->started_ = true;
    Call(*c, "scene start", [&] { c->OnSceneStart(); });
  }
  pendingStarts_.clear();
  flushingStarts_ = false;
}

void Runtime::ReportFailure(const Component& c, const char* what, const char* message) {
  ++failures_;
  std::string owner = c.owner_ != nullptr ? c.owner_->Name() : std::string("?");
  Log::Error(c.TypeName() + " on \"" + owner + "\", " + what + ": " + message);
}

void Runtime::Destroy(SceneObject& object) {
  if (!object.IsAlive()) return;  // destroying twice is harmless
  std::vector<SceneObject*> subtree;
  object.VisitSubtree(true, [&](const SceneObject& o) {
    subtree.push_back(const_cast<SceneObject*>(&o));
    return true;
  });
  for (SceneObject* o : subtree) {
    for (auto& c : o->components_) {
      if (!c->IsAlive()) continue;
      UnregisterCallbacks(*c);
      c->StopAllSequences();
      ObjectRegistry::Instance().MarkDoomed(c->Id());
    }
    ObjectRegistry::Instance().MarkDoomed(o->Id());
  }
  doomedObjectPtrs_.push_back({&object, object.Id()});
}

void Runtime::Destroy(Component& component) {
  if (!component.IsAlive()) return;
  UnregisterCallbacks(component);
  component.StopAllSequences();
  ObjectRegistry::Instance().MarkDoomed(component.Id());
  doomedComponentPtrs_.push_back({&component, component.Id()});
}

void Runtime::FlushDestroyed() {
  // Destroy callbacks may destroy more; loop until nothing is left.
  while (!doomedObjectPtrs_.empty() || !doomedComponentPtrs_.empty()) {
    std::vector<std::pair<Component*, ObjectId>> components;
    components.swap(doomedComponentPtrs_);
    for (auto [c, id] : components) {
      // Freed already with an object destroyed earlier in this flush.
      if (!ObjectRegistry::Instance().Exists(id)) continue;
      if (c->live_) {
        c->live_ = false;
        Call(*c, "deactivation", [&] { c->OnDeactivate(); });
      }
      if (c->created_) Call(*c, "destroy", [&] { c->OnDestroyed(); });
      c->Owner().RemoveComponent(c);
    }
    std::vector<std::pair<SceneObject*, ObjectId>> objects;
    objects.swap(doomedObjectPtrs_);
    for (auto [o, id] : objects) {
      if (ObjectRegistry::Instance().Exists(id)) DestroyNow(*o);
    }
  }
}

void Runtime::DestroyNow(SceneObject& object) {
  std::vector<SceneObject*> subtree;
  // Doomed objects read as not alive, so walk the transforms directly.
  std::vector<SceneObject*> stack{&object};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    subtree.push_back(o);
    const auto& children = o->GetTransform().Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->Owner());
  }
  for (SceneObject* o : subtree) {
    o->activeInHierarchy_ = false;
    for (auto& c : o->components_) {
      if (c->live_) {
        c->live_ = false;
        Call(*c, "deactivation", [&] { c->OnDeactivate(); });
      }
    }
  }
  for (SceneObject* o : subtree) {
    for (auto& c : o->components_) {
      if (c->created_) {
        c->created_ = false;
        Call(*c, "destroy", [&] { c->OnDestroyed(); });
      }
    }
  }
  object.GetTransform().Detach();
  Scene& scene = object.GetScene();
  // Children before parents, so no transform points at freed memory.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    SceneObject* o = *it;
    o->transform_.children_.clear();
    o->transform_.parent_ = nullptr;
    std::unique_ptr<SceneObject> owned = o->GetScene().Release(*o);
    owned.reset();
  }
  (void)scene;
}

}  // namespace engine
