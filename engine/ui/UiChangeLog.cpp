/*
 * Compares the UI with what was last reported and logs the differences. OnPresent visits canvases,
 * panels and texts, collects changes, and then sweeps the remembered panels for those it did not
 * meet. Report sorts the changes, logs them and keeps them as the frame's lines. The panel and
 * text maps carry over between frames, while the seen set and the lines start empty each time.
 */
#include "engine/ui/UiChangeLog.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/HierarchyOrder.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPanel.h"

namespace engine {
namespace {
std::uint64_t Key(const Object& o) {
  const ObjectId id = o.Id();
  // Index in the high half, generation in the low: index 3, generation 2 gives 0x0000000300000002.
  // OnPresent unpacks the same layout when it prunes texts.
  return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
}

bool PanelShown(const SceneObject& o) {
  if (!o.IsActiveInHierarchy()) return false;
  if (const Canvas* c = o.GetComponent<Canvas>()) return c->IsShown();
  const Canvas* above = o.GetComponentInParent<Canvas>();
  return above == nullptr || above->IsShown();
}
}  // namespace

UiChangeLog& UiChangeLog::Install(Runtime& runtime) {
  if (UiChangeLog* log = runtime.GetSystem<UiChangeLog>()) return *log;
  return runtime.AddSystem(std::make_unique<UiChangeLog>());
}

std::string UiChangeLog::Label(const SceneObject& object) {
  const Transform* parent = object.GetTransform().Parent();
  return parent != nullptr ? parent->Owner().Name() + "/" + object.Name() : object.Name();
}

void UiChangeLog::Report(std::vector<Change> changes) {
  if (changes.size() > 1) {
    std::vector<std::pair<std::vector<std::size_t>, std::size_t>> keyed;
    keyed.reserve(changes.size());
    for (std::size_t i = 0; i < changes.size(); ++i) {
      // Keys compare element by element: 0 for a living object, then its place and the kind of
      // line. A lone 1 sorts after all of those, and the stable sort keeps such lines in order of
      // arrival.
      std::vector<std::size_t> key{changes[i].object != nullptr ? 0u : 1u};
      if (changes[i].object != nullptr) {
        const std::vector<std::size_t> place = HierarchyOrder::Key(*changes[i].object);
        key.insert(key.end(), place.begin(), place.end());
        key.push_back(static_cast<std::size_t>(changes[i].kind));
      }
      keyed.emplace_back(std::move(key), i);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Change> sorted;
    sorted.reserve(changes.size());
    for (const auto& [key, index] : keyed) sorted.push_back(std::move(changes[index]));
    changes.swap(sorted);
  }
  for (Change& c : changes) {
    Log::Info(c.line);
    lines_.push_back(std::move(c.line));
  }
}

void UiChangeLog::OnSceneUnloading(Scene& scene) {
  // Panels of an unloaded scene go without a line each; the scene switch says enough.
  std::erase_if(panels_, [&](const auto& entry) { return entry.second.scene == &scene; });
}

void UiChangeLog::Panel(const SceneObject& o, std::vector<Change>& changes) {
  const std::uint64_t key = Key(o);
  if (!seen_.insert(key).second) return;  // a canvas that is also marked as a panel
  const bool shown = PanelShown(o);
  auto it = panels_.find(key);
  if (it == panels_.end()) {
    // Starts as not shown, so a panel first met on screen gets a line and one first met hidden
    // does not.
    it = panels_.emplace(key, PanelState{&o.GetScene(), o.Name(), false, const_cast<SceneObject*>(&o)}).first;
  }
  if (shown != it->second.shown) {
    changes.push_back({&o, 0, std::string("[ui] ") + (shown ? "shown: " : "hidden: ") + o.Name()});
  }
  it->second.shown = shown;
}

void UiChangeLog::OnPresent() {
  lines_.clear();
  seen_.clear();
  std::vector<Change> changes;
  const SceneManager& scenes = Runtime::Current().Scenes();
  // Panels in any other scene count as not met, so one that was shown is reported as hidden by the
  // sweep.
  auto loaded = [&](const SceneObject& o) {
    const Scene* scene = &o.GetScene();
    return scene == &scenes.Active() || scene == &scenes.Persistent();
  };
  ForEachRegistered<Canvas>([&](Canvas& c) {
    if (loaded(c.Owner())) Panel(c.Owner(), changes);
  });
  ForEachRegistered<UiPanel>([&](UiPanel& p) {
    if (loaded(p.Owner())) Panel(p.Owner(), changes);
  });
  ForEachRegistered<Text>([&](Text& text) {
    if (!loaded(text.Owner()) || !text.IsVisible()) return;
    // A new entry starts as an empty string, so a text that is empty when first met gives no line.
    std::string& last = texts_[Key(text)];
    if (last == text.GetText()) return;
    last = text.GetText();
    changes.push_back({&text.Owner(), 1, "[ui] text " + Label(text.Owner()) + ": \"" + last + "\""});
  });
  // Panels not met are hidden, switched off or destroyed: gone from the screen.
  for (auto it = panels_.begin(); it != panels_.end();) {
    if (seen_.count(it->first) != 0) {
      ++it;
      continue;
    }
    if (it->second.shown) {
      const SceneObject* object = it->second.object.Get();
      // The stored label still names the panel when its object is gone.
      changes.push_back({Alive(object) ? object : nullptr, 0, "[ui] hidden: " + it->second.label});
    }
    // Forgetting it means a panel that comes back is reported as shown again.
    it = panels_.erase(it);
  }
  Report(std::move(changes));
  // Entries go only when the text no longer exists, so hiding and showing an unchanged text adds
  // no line.
  std::erase_if(texts_, [](const auto& entry) {
    const ObjectId id{static_cast<std::uint32_t>(entry.first >> 32), static_cast<std::uint32_t>(entry.first)};
    return !ObjectRegistry::Instance().Exists(id);
  });
}

}  // namespace engine
