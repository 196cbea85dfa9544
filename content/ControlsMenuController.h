#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Handle.h"
#include "kits/input_actions/SimpleMenuManager.h"

namespace tarsk::kestrel {
struct CustomInput;
}

/// A menu listing the scene's CustomInput bindings when the scene starts: a group row per
/// group (in order of first appearance; only `visibleGroups` when `specifyVisibleGroups`), then
/// a row per binding of that group labelled with its action, valued with its control.
class ControlsMenuController : public kits::SimpleMenuManager {
 public:
  struct Row {
    bool group = false;
    std::string label;
    std::string value;
  };
  using RowTemplate = std::function<engine::SceneObject*(engine::SceneObject& parent, const Row& row, int index)>;

  bool specifyVisibleGroups = false;
  std::vector<std::string> visibleGroups;
  RowTemplate controlsMenuItemTemplate;
  RowTemplate controlsMenuGroupTemplate;
  engine::Handle<engine::SceneObject> controlsMenuItemsParent;

  static std::vector<Row> ListRows(const std::vector<tarsk::kestrel::CustomInput*>& inputs, bool specifyVisibleGroups,
                                   const std::vector<std::string>& visibleGroups);

  const std::vector<Row>& Rows() const { return rows_; }
  const std::vector<engine::Handle<engine::SceneObject>>& RowObjects() const { return rowObjects_; }
  /// Collects the bindings of the loaded scenes and makes the rows.
  void Build();

  void OnSceneStart() override;

 private:
  std::vector<Row> rows_;
  std::vector<engine::Handle<engine::SceneObject>> rowObjects_;
};
