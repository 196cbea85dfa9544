/*
 * Collects the scene's CustomInput bindings, sorts them into rows by group and has the templates
 * make an object for each row. These rows are for display only, with no rebinding here.
 */
#include "content/ControlsMenuController.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/vehicle_combat/input/CustomInputRegistry.h"

using tarsk::kestrel::CustomInput;

// Scans all inputs once per group, so bindings scattered through the list end up under one heading
// in their original order. With specify set and an empty visible list there are no rows.
std::vector<ControlsMenuController::Row> ControlsMenuController::ListRows(const std::vector<CustomInput*>& inputs,
                                                                          bool specify,
                                                                          const std::vector<std::string>& visible) {
  std::vector<Row> rows;
  for (const std::string& group : tarsk::kestrel::CustomInputRegistry::Groups(inputs)) {
    if (specify && std::find(visible.begin(), visible.end(), group) == visible.end()) continue;
    rows.push_back(Row{true, group, {}});
    for (const CustomInput* c : inputs) {
      if (c->group == group) rows.push_back(Row{false, c->action, c->GetInputAsString()});
    }
  }
  return rows;
}

void ControlsMenuController::Build() {
  rows_ = ListRows(tarsk::kestrel::CustomInputRegistry::Collect(), specifyVisibleGroups, visibleGroups);
  // Old objects go before the parent is checked, so without a parent rows_ is filled while
  // rowObjects_ stays empty.
  for (auto& old : rowObjects_) engine::Destroy(old.Get());
  rowObjects_.clear();
  engine::SceneObject* parent = controlsMenuItemsParent.Get();
  if (parent == nullptr) return;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const RowTemplate& make = rows_[i].group ? controlsMenuGroupTemplate : controlsMenuItemTemplate;
    rowObjects_.emplace_back(make ? make(*parent, rows_[i], static_cast<int>(i)) : nullptr);
  }
}

void ControlsMenuController::OnSceneStart() { Build(); }
