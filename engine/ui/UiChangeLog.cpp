#include "engine/ui/UiChangeLog.h"

#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiPanel.h"

namespace engine {
namespace {
std::uint64_t Key(const Object& o) {
  const ObjectId id = o.Id();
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

void UiChangeLog::Report(std::string line) {
  Log::Info(line);
  lines_.push_back(std::move(line));
}

void UiChangeLog::OnSceneUnloading(Scene& scene) {
  // Panels of an unloaded scene go without a line each; the scene switch says enough.
  std::erase_if(panels_, [&](const auto& entry) { return entry.second.scene == &scene; });
}

void UiChangeLog::OnPresent() {
  lines_.clear();
  std::unordered_set<std::uint64_t> seen;
  for (const Scene* scene : UiLayout::LoadedScenes()) {
    scene->Visit(true, [&](const SceneObject& o) {
      if (o.GetComponent<Canvas>() != nullptr || o.GetComponent<UiPanel>() != nullptr) {
        const std::uint64_t key = Key(o);
        seen.insert(key);
        const bool shown = PanelShown(o);
        auto it = panels_.find(key);
        const bool wasShown = it != panels_.end() && it->second.shown;
        if (shown != wasShown) Report(std::string("[ui] ") + (shown ? "shown: " : "hidden: ") + o.Name());
        panels_[key] = PanelState{scene, o.Name(), shown};
      }
      for (const Text* text : o.GetComponents<Text>()) {
        if (!text->IsVisible()) continue;
        std::string& last = texts_[Key(*text)];
        if (last == text->GetText()) continue;
        last = text->GetText();
        Report("[ui] text " + Label(o) + ": \"" + last + "\"");
      }
      return true;
    });
  }
  // A shown panel that was destroyed is gone from the screen.
  for (auto it = panels_.begin(); it != panels_.end();) {
    if (seen.count(it->first) == 0) {
      if (it->second.shown) Report("[ui] hidden: " + it->second.label);
      it = panels_.erase(it);
    } else {
      ++it;
    }
  }
  std::erase_if(texts_, [](const auto& entry) {
    const ObjectId id{static_cast<std::uint32_t>(entry.first >> 32), static_cast<std::uint32_t>(entry.first)};
    return !ObjectRegistry::Instance().Exists(id);
  });
}

}  // namespace engine
