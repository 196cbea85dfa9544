/*
 * Turns the action maps of the named input assets into a flat list of menu rows and runs the
 * rebinding of one row at a time. Rebuild fills rows_ through ListRows, has the templates make one
 * object per row and then calls onRowsBuilt, so a layout sees finished rows. The row index links
 * the two lists: StartRebinding takes it, OnFrame polls the wait that follows, and success,
 * failure or cancelling ends in another Rebuild. Since a rebuild replaces the rows, an index or
 * row pointer from before it must not be kept.
 */
#include "content/ControlsMenuBuilder.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/InputState.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/vehicle_combat/input/InputAssetInstance.h"
#include "kits/input_actions/ControlPath.h"
#include "kits/input_actions/InputBindingStore.h"

namespace {

// The search resumes after the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or the loop would not end.
void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
  for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) {
    s.replace(at, from.size(), to);
  }
}

// An empty keyword list means no filter; otherwise belonging to one of the named groups is enough.
bool Relevant(const kits::InputBinding& b, const std::vector<std::string>& keywords) {
  if (keywords.empty()) return true;
  return std::any_of(keywords.begin(), keywords.end(), [&](const std::string& k) { return b.InGroup(k); });
}

// Relies on a composite's parts following its head directly: parts shown as W, S, A and D give
// "W/S/A/D", and the first binding that is not a part ends the run. A head without parts gives an
// empty string.
std::string CompositeDisplay(const std::vector<kits::InputBinding>& bindings, std::size_t head) {
  std::string out;
  for (std::size_t i = head + 1; i < bindings.size() && bindings[i].IsPartOfComposite(); ++i) {
    if (!out.empty()) out += "/";
    out += kits::ControlPath::DisplayString(bindings[i].EffectivePath());
  }
  return out;
}

}  // namespace

// The capitalising must come first, because the move case looks for "Up" and "Down": in a "Move"
// action "up" becomes "Up" and then "Forward". Only the first matching action word counts, so a
// name with both "Roll" and "Throttle" is labelled as a roll.
std::string ControlsMenuBuilder::TidyPartName(const std::string& actionName, std::string part) {
  ReplaceAll(part, "up", "Up");
  ReplaceAll(part, "down", "Down");
  ReplaceAll(part, "left", "Left");
  ReplaceAll(part, "right", "Right");
  if (actionName.find("Roll") != std::string::npos) {
    ReplaceAll(part, "positive", "Left");
    ReplaceAll(part, "negative", "Right");
  } else if (actionName.find("Throttle") != std::string::npos) {
    ReplaceAll(part, "positive", "Up");
    ReplaceAll(part, "negative", "Down");
  } else if (actionName.find("Move") != std::string::npos) {
    ReplaceAll(part, "Up", "Forward");
    ReplaceAll(part, "Down", "Back");
  }
  return part;
}

// The group row goes in before the map's bindings are filtered, so a map with no matching binding
// still shows its heading. A composite gives one row for the head with all its controls, then a
// row for each matching part.
std::vector<ControlsMenuBuilder::Row> ControlsMenuBuilder::ListRows(
    const std::vector<const kits::InputActionAsset*>& assets, const std::vector<std::string>& keywords,
    const std::vector<std::string>& excludedMaps) {
  std::vector<Row> rows;
  for (const kits::InputActionAsset* asset : assets) {
    if (asset == nullptr) continue;
    for (const auto& map : asset->Maps()) {
      if (std::find(excludedMaps.begin(), excludedMaps.end(), map->Name()) != excludedMaps.end()) continue;
      Row group;
      group.group = true;
      group.label = map->Name();
      rows.push_back(group);
      for (const auto& action : map->Actions()) {
        const auto& bindings = action->Bindings();
        for (std::size_t i = 0; i < bindings.size(); ++i) {
          const kits::InputBinding& b = bindings[i];
          if (!Relevant(b, keywords)) continue;
          Row row;
          row.label = b.IsPartOfComposite() ? action->Name() + " " + TidyPartName(action->Name(), b.part)
                                            : action->Name();
          row.value = b.IsComposite() ? CompositeDisplay(bindings, i) : kits::ControlPath::DisplayString(b.EffectivePath());
          // The index counts all of the action's bindings, including those the keywords filtered
          // out, so it is not the row's position in the menu.
          row.target = {asset->Name(), map->Name(), action->Name(), static_cast<int>(i)};
          // A composite head has no single control to replace; its parts are rebound through their
          // own rows.
          row.rebindable = !b.IsComposite() && !kits::ControlPath::IsVector(b.EffectivePath());
          rows.push_back(std::move(row));
        }
      }
    }
  }
  return rows;
}

void ControlsMenuBuilder::OnSceneStart() {
  tarsk::kestrel::InputAssetInstance::EnsureCatalogue();
  Rebuild();
}

void ControlsMenuBuilder::Rebuild() {
  kits::InputBindingStore& store = kits::InputBindingStore::Current();
  // Keeps the instances alive while ListRows reads them through the plain pointers in assets. The
  // rows hold their own strings, so the instances may go when this method returns.
  std::vector<std::shared_ptr<kits::InputActionAsset>> instances;
  std::vector<const kits::InputActionAsset*> assets;
  for (const std::string& name : inputAssets) {
    // An instance carries the user's rebindings; the catalogue holds the shipped ones.
    if (auto instance = store.Instantiate(name)) {
      assets.push_back(instance.get());
      instances.push_back(std::move(instance));
    }
  }
  rows_ = ListRows(assets, controlSchemeKeywords, excludedMaps);
  engine::SceneObject* parent = controlsMenuItemsParent.Get();
  if (parent == nullptr) {
    if (onRowsBuilt) onRowsBuilt();
    return;
  }
  for (auto& old : rowObjects_) engine::Destroy(old.Get());
  rowObjects_.clear();
  // A missing template or a null result still adds an entry, which keeps rowObjects_[i] matched to
  // rows_[i].
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const RowTemplate& make = rows_[i].group ? controlsMenuGroupTemplate : controlsMenuItemTemplate;
    rowObjects_.emplace_back(make ? make(*parent, rows_[i], static_cast<int>(i)) : nullptr);
  }
  if (onRowsBuilt) onRowsBuilt();
}

void ControlsMenuBuilder::StartRebinding(int rowIndex) {
  // One wait at a time; the range check also covers an index from a longer, earlier list.
  if (rebinding_.Active() || rowIndex < 0 || rowIndex >= static_cast<int>(rows_.size())) return;
  const Row& row = rows_[rowIndex];
  if (row.group || !row.rebindable) return;
  if (rebinding_.Start(row.target, kits::InputBindingStore::Current(), engine::InputState::Current())) {
    rebindingRow_ = rowIndex;
  }
}

void ControlsMenuBuilder::ResetToDefaults() {
  // A wait still running belongs to a row that the rebuild below replaces, so it ends before the
  // bindings change.
  rebinding_.Cancel();
  rebindingRow_ = -1;
  std::string error;
  if (!kits::InputBindingStore::Current().ResetAll(&error)) {
    engine::Log::Warning("The default controls are back for this run only: " + error);
  }
  Rebuild();
}

void ControlsMenuBuilder::OnFrame() {
  if (!rebinding_.Active()) return;
  std::string error;
  switch (rebinding_.Poll(engine::InputState::Current(), kits::InputBindingStore::Current())) {
    case kits::InputRebinding::Result::Rebound:
      engine::Log::Info("Controls: " + rebinding_.Current().action + " is now " +
                        kits::ControlPath::DisplayString(rebinding_.BoundPath()) + ".");
      rebindingRow_ = -1;
      Rebuild();
      break;
    case kits::InputRebinding::Result::Failed:
      engine::Log::Warning("The new control of " + rebinding_.Current().action + " lasts for this run only.");
      [[fallthrough]];
    case kits::InputRebinding::Result::Canceled:
      rebindingRow_ = -1;
      Rebuild();
      break;
    default:
      break;
  }
}

// Ends a wait without rebuilding, so the row objects keep their current text until the next
// Rebuild.
void ControlsMenuBuilder::OnDeactivate() {
  rebinding_.Cancel();
  rebindingRow_ = -1;
}
