#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "kits/input_actions/InputRebinding.h"

namespace kits {
class InputActionAsset;
}

/// Lists the bindings of action assets as menu rows (a group row per map, a row per binding of
/// the chosen control schemes) under `controlsMenuItemsParent`, and rebinds a row's binding
/// interactively when asked: the next control pressed replaces it and is saved for the user.
/// Rows are made by the two templates; the list is rebuilt after each rebinding. Main thread.
class ControlsMenuBuilder : public engine::Component {
 public:
  struct Row {
    bool group = false;
    std::string label;
    std::string value;                   ///< the binding's control as the player reads it
    kits::InputRebinding::Target target; ///< the binding a rebinding replaces
    bool rebindable = false;             ///< a button-like control (not a stick, position or delta)
  };
  /// Makes one row under the parent and returns its object; `index` counts rows from 0.
  using RowTemplate = std::function<engine::SceneObject*(engine::SceneObject& parent, const Row& row, int index)>;

  std::vector<std::string> inputAssets;  ///< asset names in the binding store's catalogue
  std::vector<std::string> controlSchemeKeywords;
  std::vector<std::string> excludedMaps;
  RowTemplate controlsMenuGroupTemplate;
  RowTemplate controlsMenuItemTemplate;
  engine::Handle<engine::SceneObject> controlsMenuItemsParent;
  /// Called after the rows were rebuilt (a pager lays them out again).
  std::function<void()> onRowsBuilt;

  /// The rows of these assets.
  static std::vector<Row> ListRows(const std::vector<const kits::InputActionAsset*>& assets,
                                   const std::vector<std::string>& controlSchemeKeywords,
                                   const std::vector<std::string>& excludedMaps);
  /// A composite part's label: "up" -> "Up" ..., then "positive"/"negative" as Left/Right in a
  /// roll and Up/Down in a throttle, and Up/Down as Forward/Back in a move.
  static std::string TidyPartName(const std::string& actionName, std::string partName);

  const std::vector<Row>& Rows() const { return rows_; }
  /// The row objects the templates made, in row order (null where a template made none).
  const std::vector<engine::Handle<engine::SceneObject>>& RowObjects() const { return rowObjects_; }
  /// Removes the rows and makes them afresh from the current bindings.
  void Rebuild();
  /// Starts listening for the row's new control; ignored while one is being listened for, for
  /// a group row and for a row that cannot be rebound.
  void StartRebinding(int rowIndex);
  bool Rebinding() const { return rebinding_.Active(); }
  int RebindingRow() const { return rebindingRow_; }
  /// Every binding back to the shipped controls.
  void ResetToDefaults();

  void OnSceneStart() override;
  void OnFrame() override;
  void OnDeactivate() override;

 private:
  std::vector<Row> rows_;
  std::vector<engine::Handle<engine::SceneObject>> rowObjects_;
  kits::InputRebinding rebinding_;
  int rebindingRow_ = -1;
};
