/*
 * Registers scene builders by build index and switches the active scene. Load and LoadAsync only
 * record a request; the switch happens when the frame loop calls AdvanceAsync and then
 * ApplyPendingLoad at the end of a frame. LoadNow does the switch itself, tearing down the old
 * active scene before building the next. Objects moved into the persistent scene are outside that
 * teardown and stay until UnloadAll.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
constexpr int kAsyncLoadFrames = 8;  // a background load takes a few frames, like a real one
}

SceneManager::SceneManager()
    : active_(std::make_unique<Scene>("(empty)", -1)), persistent_(std::make_unique<Scene>("(survives loads)", -2)) {
  // GoLive is not called on this scene, so it is marked live here.
  persistent_->live_ = true;
}

SceneManager::~SceneManager() = default;

void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
  for (Entry& e : entries_) {
    if (e.buildIndex == buildIndex) {
      e = Entry{buildIndex, std::move(name), std::move(builder)};
      return;
    }
  }
  entries_.push_back(Entry{buildIndex, std::move(name), std::move(builder)});
}

const SceneManager::Entry* SceneManager::Find(int buildIndex) const {
  for (const Entry& e : entries_) {
    if (e.buildIndex == buildIndex) return &e;
  }
  return nullptr;
}

bool SceneManager::HasScene(int buildIndex) const { return Find(buildIndex) != nullptr; }

int SceneManager::IndexOf(std::string_view name) const {
  for (const Entry& e : entries_) {
    if (e.name == name) return e.buildIndex;
  }
  return -1;
}

int SceneManager::ActiveIndex() const { return active_->BuildIndex(); }

void SceneManager::Load(int buildIndex) {
  if (!HasScene(buildIndex)) {
    Log::Error("scene with build index " + std::to_string(buildIndex) + " is not in the build list");
    return;
  }
  // A later request before the switch overwrites this one, so the last Load wins.
  pendingIndex_ = buildIndex;
}

void SceneManager::Load(std::string_view name) {
  int index = IndexOf(name);
  if (index < 0) {
    Log::Error("scene \"" + std::string(name) + "\" is not in the build list");
    return;
  }
  pendingIndex_ = index;
}

void SceneManager::ReloadActive() { Load(ActiveIndex()); }

std::shared_ptr<const AsyncLoad> SceneManager::LoadAsync(int buildIndex) {
  auto op = std::make_shared<AsyncLoad>();
  if (!HasScene(buildIndex)) {
    Log::Error("scene with build index " + std::to_string(buildIndex) + " is not in the build list");
    return op;  // never completes, like a failed platform load
  }
  op->framesLeft_ = kAsyncLoadFrames;
  // Only one background load is tracked; starting another drops the earlier operation, which then
  // never reports done.
  async_ = op;
  asyncIndex_ = buildIndex;
  return op;
}

void SceneManager::AdvanceAsync() {
  // The countdown pauses while a switch is already pending.
  if (!async_ || pendingIndex_ >= 0) return;
  // From 8 frames, the first call leaves 7 and reports 0.1125, and the seventh leaves 1 and
  // reports 0.7875. The eighth reaches 0 and queues the switch.
  if (--async_->framesLeft_ > 0) {
    // Loading reports up to 0.9; the last tenth is the switch itself.
    async_->progress_ = 0.9f * static_cast<float>(kAsyncLoadFrames - async_->framesLeft_) / kAsyncLoadFrames;
    return;
  }
  pendingIndex_ = asyncIndex_;
}

bool SceneManager::ApplyPendingLoad() {
  if (pendingIndex_ < 0) return false;
  int index = pendingIndex_;
  // Requests are cleared before LoadNow because callbacks run inside it, and a load they ask for
  // must survive until the next apply.
  pendingIndex_ = -1;
  std::shared_ptr<AsyncLoad> finishing;
  // A direct Load of the same index completes the background operation early; a different index
  // abandons it.
  if (async_ && asyncIndex_ == index) finishing = std::move(async_);
  async_.reset();
  asyncIndex_ = -1;
  LoadNow(index);
  if (finishing) {
    finishing->progress_ = 1.0f;
    finishing->done_ = true;
  }
  return true;
}

void SceneManager::LoadNow(int buildIndex) {
  const Entry* entry = Find(buildIndex);
  Runtime& runtime = Runtime::Current();
  // Systems hear of the unload while the old scene's objects still exist.
  runtime.ForEachSystem([this](RuntimeSystem& s) { s.OnSceneUnloading(*active_); });
  active_->Unload();
  active_.reset();
  if (entry == nullptr) {
    Log::Error("scene with build index " + std::to_string(buildIndex) + " is not in the build list");
    active_ = std::make_unique<Scene>("(empty)", -1);
    return;
  }
  active_ = std::make_unique<Scene>(entry->name, entry->buildIndex);
  // Build first (no callbacks: the scene is not live), then create and activate everything,
  // then start everything.
  entry->builder(*active_);
  // Activation comes first, then the systems' notice, then the queued scene starts, so starts run
  // after every system has seen the new scene.
  active_->GoLive();
  runtime.ForEachSystem([this](RuntimeSystem& s) { s.OnSceneLoaded(*active_); });
  runtime.FlushStarts();
}

void SceneManager::SurviveLoads(SceneObject& object) {
  if (&object.GetScene() == persistent_.get()) return;
  if (object.GetTransform().Parent() != nullptr) {
    Log::Warning("only root objects survive scene loads; detaching " + object.Name());
    object.GetTransform().SetParent(nullptr, true);
  }
  Scene& from = object.GetScene();
  // The list is gathered before any object changes owner. Only ownership and the root entry move,
  // with no activation step here.
  std::vector<SceneObject*> subtree;
  object.VisitSubtree(true, [&](const SceneObject& o) {
    subtree.push_back(const_cast<SceneObject*>(&o));
    return true;
  });
  for (SceneObject* o : subtree) persistent_->Adopt(from.Release(*o));
  persistent_->AddRoot(object);
}

// Unload needs a current Runtime, whose destructor therefore calls this before clearing its
// systems and the current pointer.
void SceneManager::UnloadAll() {
  if (active_) active_->Unload();
  if (persistent_) persistent_->Unload();
}

}  // namespace engine
