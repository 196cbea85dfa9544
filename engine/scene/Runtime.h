#pragma once
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/CheckFailure.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Services.h"
#include "engine/scene/CallbackList.h"
#include "engine/scene/Handle.h"
#include "engine/scene/ObjectTemplates.h"
#include "engine/scene/RuntimeSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/sequence/DelayedCalls.h"
#include "engine/sequence/SequenceRunner.h"
#include "engine/time/Clock.h"
#include "engine/time/TimeState.h"

namespace engine {

class Component;
class SceneObject;

// The frame loop and everything it owns. One runtime is current at a time (the app's, or a
// test's); game code reaches it through the static helpers (Time, Scenes, Spawn, ...).
class Runtime {
 public:
  explicit Runtime(std::unique_ptr<Clock> clock = nullptr);
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& Current();
  static bool HasCurrent();

  // Loads build index 0 (or the given index) and makes it live.
  void Start(int firstScene = 0);
  // One whole frame in the order below; the clock says how long it lasted.
  void RunFrame();
  void RunFrames(std::uint64_t count);
  // Runs frames until `seconds` of real (virtual) time have passed.
  void RunSeconds(double seconds);

  // Parts.
  SceneManager& Scenes() { return scenes_; }
  ObjectTemplates& Templates() { return templates_; }
  SequenceRunner& Sequences() { return sequences_; }
  class DelayedCalls& Delayed() { return delayed_; }
  MainThreadQueue& MainThread() { return mainThread_; }
  Services& GetServices() { return services_; }
  Clock& GetClock() { return *clock_; }
  const TimeState& TimeNow() const { return time_; }
  TimeState& MutableTime() { return time_; }

  // Systems are registered before the first frame, one of each type, and run in every phase
  // sorted by their Order() (see SystemOrder and the frame order in Runtime.cpp). A second one
  // of a type, or one registered once frames run, is refused with a check failure.
  template <typename T>
  T& AddSystem(std::unique_ptr<T> system) {
    T& ref = *system;
    InsertSystem(std::unique_ptr<RuntimeSystem>(std::move(system)));
    return ref;
  }
  // The registered system of type T, or nullptr.
  template <typename T>
  T* FindSystem() const {
    for (const SystemEntry& e : systems_) {
      if (e.type == typeid(T)) return static_cast<T*>(e.system.get());
    }
    for (const SystemEntry& e : systems_) {
      if (auto* t = dynamic_cast<T*>(e.system.get())) return t;
    }
    return nullptr;
  }
  template <typename T>
  T* GetSystem() const {
    return FindSystem<T>();
  }
  // The registered system of type T; a check failure naming it when there is none (nothing is
  // made on first use: the list is written once, at start).
  template <typename T>
  T& System() const {
    if (T* s = FindSystem<T>()) return *s;
    MissingSystem(typeid(T));
  }
  // The registered systems' type names in the order they run.
  std::vector<std::string> SystemNames() const;
  template <typename Fn>
  void ForEachSystem(Fn&& fn) {
    ++systemPasses_;
    try {
      for (const SystemEntry& e : systems_) fn(*e.system);
    } catch (...) {
      --systemPasses_;
      throw;
    }
    --systemPasses_;
  }

  // The enabled components on active objects of exactly this type (see World.h: Registered).
  TypeRegistry& Registry(const std::type_info& type);

  // Destruction: the object reads as missing at once and is freed at the end of the frame.
  void Destroy(SceneObject& object);
  void Destroy(Component& component);
  void FlushDestroyed();

  // Runs one callback with failure containment: a failed check ends it with one log line.
  template <typename Fn>
  void Call(Component& c, const char* what, Fn&& fn) {
    try {
      fn();
    } catch (const std::exception& e) {
      ReportFailure(c, what, e.what());
    }
  }
  void ReportFailure(const Component& c, const char* what, const char* message);
  std::uint64_t FailureCount() const { return failures_; }

  // Used by components.
  void RegisterCallbacks(Component& c);
  void UnregisterCallbacks(Component& c);
  void QueueStart(Component& c);
  void FlushStarts();
  std::uint64_t NextSequenceId() { return ++lastSequenceId_; }

  // Quitting ends the app's main loop after the current frame.
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

 private:
  struct SystemEntry {
    std::type_index type;
    std::unique_ptr<RuntimeSystem> system;
  };
  void InsertSystem(std::unique_ptr<RuntimeSystem> system);
  [[noreturn]] static void MissingSystem(const std::type_info& type);
  void DispatchPhysicsStep();
  void DestroyNow(SceneObject& object);

  static Runtime* current_;
  std::unique_ptr<Clock> clock_;
  TimeState time_;
  SequenceRunner sequences_;
  class DelayedCalls delayed_;
  MainThreadQueue mainThread_;
  Services services_;
  ObjectTemplates templates_;
  CallbackList frameList_{0};
  CallbackList physicsList_{1};
  CallbackList lateList_{2};
  std::vector<Handle<Component>> pendingStarts_;
  // Raw pointers kept for the flush: handles of doomed objects read empty on purpose.
  std::vector<std::pair<SceneObject*, ObjectId>> doomedObjectPtrs_;
  std::vector<std::pair<Component*, ObjectId>> doomedComponentPtrs_;
  std::vector<SystemEntry> systems_;
  std::unordered_map<std::type_index, std::unique_ptr<TypeRegistry>> registries_;
  int systemPasses_ = 0;
  bool framesBegan_ = false;
  std::uint64_t lastSequenceId_ = 0;
  std::uint64_t failures_ = 0;
  bool quitRequested_ = false;
  bool flushingStarts_ = false;
  // Declared last: scenes are torn down first, while the parts above still exist.
  SceneManager scenes_;
};

}  // namespace engine
