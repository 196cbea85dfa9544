#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

// Progress of an asynchronous scene load, polled every frame by the caller.
class AsyncLoad {
 public:
  float Progress() const { return progress_; }  // 0..1
  bool IsDone() const { return done_; }

 private:
  friend class SceneManager;
  float progress_ = 0.0f;
  bool done_ = false;
  int framesLeft_ = 0;
};

// The build list and the loaded scenes: the active one and the survive-loads scene, which is
// searched together with it. Loads take effect at the end of the frame, so code after a load
// call still sees the old scene.
class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  SceneManager();
  ~SceneManager();

  // Registers a scene builder at a build index; names are unique too.
  void Register(int buildIndex, std::string name, Builder builder);
  bool HasScene(int buildIndex) const;
  int IndexOf(std::string_view name) const;  // -1 when unknown
  std::size_t BuildListSize() const { return entries_.size(); }

  // Synchronous loads (applied after the current frame's callbacks). An unknown scene is
  // logged and ignored, like the platform's failed load.
  void Load(int buildIndex);
  void Load(std::string_view name);
  void ReloadActive();
  // Asynchronous load: the old scene keeps running while the new one loads.
  std::shared_ptr<const AsyncLoad> LoadAsync(int buildIndex);

  Scene& Active() const { return *active_; }
  int ActiveIndex() const;
  Scene& Persistent() const { return *persistent_; }
  // Moves a root object (with its subtree) into the survive-loads scene.
  void SurviveLoads(class SceneObject& object);
  bool HasPendingLoad() const { return pendingIndex_ >= 0; }

  // Frame-loop hooks.
  void AdvanceAsync();
  bool ApplyPendingLoad();
  // Makes index live at once (app start, tests).
  void LoadNow(int buildIndex);
  void UnloadAll();

 private:
  struct Entry {
    int buildIndex;
    std::string name;
    Builder builder;
  };
  const Entry* Find(int buildIndex) const;

  std::vector<Entry> entries_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  int pendingIndex_ = -1;
  std::shared_ptr<AsyncLoad> async_;
  int asyncIndex_ = -1;
};

}  // namespace engine
