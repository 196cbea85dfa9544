/*
 * Drives an information panel's text, icon and a pool of statistic rows. A loadout change calls
 * UpdateInfo, which hides the old rows and shows the panel; code that fills the panel then asks
 * GetStatsInstance for one row at a time. Rows are hidden and reused, not destroyed, so
 * ClearStatsInstances has to run before another item is filled in.
 */
#include "game/loadout/LoadoutItemInfoController.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/loadout/LoadoutItemInfoOverrideController.h"
#include "game/loadout/LoadoutManager.h"
#include "game/loadout/StatsInstance.h"

namespace tarsk::kestrel {

void LoadoutItemInfoController::OnCreate() {
  overrideControllers.clear();
  for (LoadoutItemInfoOverrideController* o :
       Owner().GetComponentsInChildren<LoadoutItemInfoOverrideController>(true)) {
    o->itemInfoController = this;
    overrideControllers.emplace_back(o);
  }
  // UpdateInfo is virtual, so the subscription reaches a derived panel's own version. The manager
  // has to be set by now, or this subscription is not made.
  if (LoadoutManager* m = loadoutManager.Get()) m->onLoadoutChanged.Subscribe([this] { UpdateInfo(); }, this);
}

void LoadoutItemInfoController::Show() {
  if (engine::SceneObject* root = UIHandle.Get()) root->SetActive(true);
}

void LoadoutItemInfoController::Hide() {
  if (engine::SceneObject* root = UIHandle.Get()) root->SetActive(false);
}

void LoadoutItemInfoController::UpdateInfo() {
  ClearStatsInstances();
  Show();
}

// Takes rows in the order they were made: with three cleared rows, two calls show the first two
// and the third stays hidden. The result is null when no template is set or the spawned object has
// no StatsInstance.
StatsInstance* LoadoutItemInfoController::GetStatsInstance() {
  for (const auto& h : statsInstances) {
    StatsInstance* row = h.Get();
    if (row != nullptr && !row->Owner().IsActiveSelf()) {
      row->Owner().SetActive(true);
      return row;
    }
  }
  if (!statsInstanceTemplate.IsSet()) return nullptr;
  engine::SceneObject* parent = statsInstanceParent.Get();
  engine::ObjectTemplates::SpawnOptions options;
  options.parent = parent != nullptr ? &parent->GetTransform() : &GetTransform();
  StatsInstance* row = engine::Spawn(statsInstanceTemplate.name, options).GetComponent<StatsInstance>();
  if (row != nullptr) statsInstances.emplace_back(row);
  return row;
}

void LoadoutItemInfoController::ClearStatsInstances() {
  for (const auto& h : statsInstances) {
    if (StatsInstance* row = h.Get()) row->Owner().SetActive(false);
  }
}

std::vector<StatsInstance*> LoadoutItemInfoController::ShownStats() const {
  std::vector<StatsInstance*> out;
  for (const auto& h : statsInstances) {
    if (StatsInstance* row = h.Get(); row != nullptr && row->Owner().IsActiveSelf()) out.push_back(row);
  }
  return out;
}

void LoadoutItemInfoController::SetLabel(const std::string& label) {
  if (engine::Text* t = labelText.Get()) t->SetText(label);
}

void LoadoutItemInfoController::SetDescription(const std::string& description) {
  if (engine::Text* t = descriptionText.Get()) t->SetText(description);
}

void LoadoutItemInfoController::SetIcon(const std::string& sprite) {
  if (engine::Image* image = iconImage.Get()) image->SetSprite(sprite);
}

// The first override that accepts ends the search, so their order decides when two know the same
// item.
bool LoadoutItemInfoController::OfferToOverrides(const LoadoutItemRef& item) {
  for (const auto& h : overrideControllers) {
    if (LoadoutItemInfoOverrideController* o = h.Get(); o != nullptr && o->ShowInfo(item)) return true;
  }
  return false;
}

}  // namespace tarsk::kestrel
