/*
 * Builds the controls panel and pages through two row sources that share one parent: the
 * rebindable action-map rows of the ControlsMenuBuilder, then the read-only rows of the
 * ControlsMenuController. Changes of scheme, resets and finished rebindings go to the builder,
 * whose onRowsBuilt calls LayOut to place the new rows and refresh the texts; turning a page calls
 * LayOut directly. OnFrame only watches for a rebinding starting or ending, to switch the prompt.
 * page_ and gamepad_ belong to the panel, while the bindings and the wait for a key belong to the
 * builder.
 */
#include "content/ControlsMenuPanel.h"

#include <algorithm>

#include "content/ControlsMenuBuilder.h"
#include "content/ControlsMenuController.h"
#include "content/UiBuilder.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/vehicle_combat/input/CharacterInputAsset.h"
#include "game/vehicle_combat/input/GeneralInputAsset.h"
#include "game/vehicle_combat/input/LoadoutInputAsset.h"
#include "kits/input_actions/InputSystemMenuController.h"

namespace content {
namespace {

using B = UiBuilder;

// Rows are 46 high, so a step of 50 leaves a gap of 4. Nine rows run from y 200 down to -200 and
// fit the 460-high rows group; a larger kRowsPerPage needs these values changed too.
constexpr float kRowTop = 200.0f;
constexpr float kRowStep = 50.0f;

engine::SceneObject& RowGroup(engine::SceneObject& parent, const std::string& name) {
  return B::Group(parent, name, {0, 0, 900, 46});
}

engine::SceneObject* GroupRow(engine::SceneObject& parent, const std::string& label, int index) {
  engine::SceneObject& row = RowGroup(parent, "ControlsGroup" + std::to_string(index));
  B::Label(row, "Group", label, {0, 0, 900, 44}, 30.0f, B::kAccent);
  return &row;
}

// The index given to the button must be the row's index in the builder's Rows(), as StartRebinding
// looks it up there. Without a builder the value is a plain label, whatever rebindable says.
engine::SceneObject* ValueRow(engine::SceneObject& parent, const std::string& label, const std::string& value,
                              int index, bool rebindable, ControlsMenuBuilder* builder) {
  engine::SceneObject& row = RowGroup(parent, "ControlsRow" + std::to_string(index));
  B::Label(row, "Action", label, {-220, 0, 440, 44}, 24.0f).SetAlignment(engine::UiDrawList::Align::Left);
  if (rebindable && builder != nullptr) {
    engine::Button& button = B::MakeButton(row, "ControlsValue" + std::to_string(index), value, {240, 0, 380, 42});
    button.AddListener([builder, index] { builder->StartRebinding(index); }, builder);
  } else {
    // Sticks, the pointer and its motion cannot be swapped for a key: shown, not offered.
    B::Label(row, "Value", value, {240, 0, 380, 42}, 24.0f);
  }
  return &row;
}

}  // namespace

// Templates and callbacks are set here, before the first Rebuild needs them. The lambdas hold
// plain pointers to the builder and the panel; both sit under the same root as the rows that use
// them.
ControlsMenuPanel& ControlsMenuPanel::Build(engine::SceneObject& canvas, engine::SceneObject& settingsContent) {
  engine::Scene& scene = canvas.GetScene();
  engine::SceneObject& root = B::FullPanel(canvas, "ControlsPanel", engine::Vector4(0.02f, 0.03f, 0.06f, 1.0f));
  auto& self = root.AddComponent<ControlsMenuPanel>();
  // Right of centre: the pause panel's square banner holds the bottom-left corner.
  engine::SceneObject& content = B::Group(root, "ControlsContent", {130, 0, 1000, 700});
  B::Label(content, "ControlsTitle", "Controls", {-250, 300, 400, 60}, 44.0f, B::kAccent);
  engine::Button& scheme =
      B::Bound(content, "ControlsSchemeButton", "Show gamepad", {260, 300, 380, 54}, self, &ControlsMenuPanel::ToggleScheme);
  engine::SceneObject& rows = B::Group(content, "ControlsRows", {0, 0, 900, 460});
  auto& hint = B::Label(content, "ControlsHint", "", {0, -246, 900, 34}, 22.0f);

  auto& builder = rows.AddComponent<ControlsMenuBuilder>();
  builder.inputAssets = {tarsk::kestrel::CharacterInputAsset::kAssetName, tarsk::kestrel::GeneralInputAsset::kAssetName,
                         tarsk::kestrel::LoadoutInputAsset::kAssetName};
  builder.controlSchemeKeywords = {"MouseKeyboard"};
  builder.controlsMenuItemsParent = &rows;
  builder.controlsMenuGroupTemplate = [](engine::SceneObject& parent, const ControlsMenuBuilder::Row& row, int index) {
    return GroupRow(parent, row.label, index);
  };
  ControlsMenuBuilder* b = &builder;
  builder.controlsMenuItemTemplate = [b](engine::SceneObject& parent, const ControlsMenuBuilder::Row& row, int index) {
    return ValueRow(parent, row.label, row.value, index, row.rebindable, b);
  };
  // Each rebuild makes new row objects with no page position, so every one has to be followed by a
  // layout.
  builder.onRowsBuilt = [&self] { self.LayOut(); };

  // The older key bindings of the scene's vehicle inputs follow the action maps' rows.
  auto& custom = root.AddComponent<ControlsMenuController>();
  custom.controlsMenuItemsParent = &rows;
  custom.controlsMenuGroupTemplate = [](engine::SceneObject& parent, const ControlsMenuController::Row& row,
                                        int index) { return GroupRow(parent, row.label, 1000 + index); };
  // The offset keeps object names apart from the builder's rows: row 3 here is "ControlsRow1003",
  // not a second "ControlsRow3". It affects names only; RowObjects() is still indexed from 0.
  custom.controlsMenuItemTemplate = [](engine::SceneObject& parent, const ControlsMenuController::Row& row, int index) {
    return ValueRow(parent, row.label, row.value, 1000 + index, false, nullptr);
  };

  auto& pageText = B::Label(content, "ControlsPage", "", {-75, -300, 110, 50}, 24.0f);
  B::Bound(content, "ControlsPreviousButton", "Previous", {-230, -300, 150, 56}, self, &ControlsMenuPanel::PreviousPage);
  B::Bound(content, "ControlsNextButton", "Next", {80, -300, 150, 56}, self, &ControlsMenuPanel::NextPage);
  B::Bound(content, "ControlsResetButton", "Reset", {250, -300, 150, 56}, self, &ControlsMenuPanel::ResetControls);
  B::Bound(content, "ControlsBackButton", "Back", {420, -300, 150, 56}, self, &ControlsMenuPanel::Close);

  engine::SceneObject& navigation = scene.CreateObject("ControlsMenuNavigation", &root.GetTransform());
  navigation.AddComponent<InputSystemMenuController>().menus.push_back(&custom);

  // This button lives in the settings content, outside the panel, so it can be pressed while the
  // panel is inactive.
  B::Bound(settingsContent, "ControlsButton", "Controls", {-340, -140, 260, 70}, self, &ControlsMenuPanel::Open);

  self.panel = &root;
  self.builder = &builder;
  self.customInputs = &custom;
  self.pageText = &pageText;
  self.hintText = &hint;
  // Kept so that LayOut can change the caption when the scheme changes.
  self.schemeLabel = scheme.Owner().GetComponentInChildren<engine::Text>();
  root.SetActive(false);
  return self;
}

// Builder rows come first, then the custom ones. Null handles are skipped, so a position in this
// list can differ from a row index in either source; use it for paging, not for rebinding.
std::vector<engine::SceneObject*> ControlsMenuPanel::AllRows() const {
  std::vector<engine::SceneObject*> out;
  if (builder) {
    for (const auto& h : builder->RowObjects()) {
      if (h) out.push_back(h.Get());
    }
  }
  if (customInputs) {
    for (const auto& h : customInputs->RowObjects()) {
      if (h) out.push_back(h.Get());
    }
  }
  return out;
}

// Rounds up: 20 rows at 9 a page give (20 + 8) / 9 = 3 pages. An empty list still counts as one
// page, which keeps the clamp in LayOut and the modulo in the page buttons valid.
int ControlsMenuPanel::PageCount() const {
  int rows = static_cast<int>(AllRows().size());
  return std::max(1, (rows + kRowsPerPage - 1) / kRowsPerPage);
}

void ControlsMenuPanel::LayOut() {
  std::vector<engine::SceneObject*> rows = AllRows();
  // A rebuild can leave fewer pages than before, so the old page is pulled back into range first.
  page_ = std::clamp(page_, 0, PageCount() - 1);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int index = static_cast<int>(i);
    // Row 11, for example, is on page 11 / 9 = 1 in slot 11 % 9 = 2, at y 200 - 2 * 50 = 100.
    const bool shown = index / kRowsPerPage == page_;
    if (auto* rect = rows[i]->GetComponent<engine::RectTransform>()) {
      rect->SetAnchoredPosition(engine::Vector2(0.0f, kRowTop - static_cast<float>(index % kRowsPerPage) * kRowStep));
    }
    rows[i]->SetActive(shown);
  }
  if (pageText) pageText->SetText(std::to_string(page_ + 1) + " / " + std::to_string(PageCount()));
  // The caption names the scheme a click would switch to, not the one on show.
  if (schemeLabel) schemeLabel->SetText(gamepad_ ? "Show keyboard and mouse" : "Show gamepad");
  if (hintText) hintText->SetText("Click a control to change it");
  // Matches the idle hint just set. If a wait is still running, the next OnFrame sees a different
  // row and puts the prompt back.
  shownRebindRow_ = -1;
}

void ControlsMenuPanel::Open() {
  if (!panel) return;
  panel->SetActive(true);
  // Set before the rebuild, because the layout it triggers reads page_. Rebuilding also replaces
  // any prompt left on a row when the panel was closed during a wait.
  page_ = 0;
  if (builder) builder->Rebuild();
}

void ControlsMenuPanel::Close() {
  if (panel) panel->SetActive(false);
}

void ControlsMenuPanel::NextPage() {
  page_ = (page_ + 1) % PageCount();
  LayOut();
}

void ControlsMenuPanel::PreviousPage() {
  // Adding the page count keeps the value from going negative: from page 0 of 3, (0 + 3 - 1) % 3 =
  // 2, the last page.
  page_ = (page_ + PageCount() - 1) % PageCount();
  LayOut();
}

void ControlsMenuPanel::ToggleScheme() {
  gamepad_ = !gamepad_;
  page_ = 0;
  if (!builder) return;
  // Only the builder's rows are filtered by scheme; the custom input rows stay the same in both.
  builder->controlSchemeKeywords = {gamepad_ ? "Gamepad" : "MouseKeyboard"};
  builder->Rebuild();
}

void ControlsMenuPanel::ResetControls() {
  if (builder) builder->ResetToDefaults();
}

// Acts only when the awaited row changes, so the texts are not rewritten every frame.
// shownRebindRow_ starts at -2, which matches neither idle (-1) nor a row, so a first frame before
// any layout still sets the hint.
void ControlsMenuPanel::OnFrame() {
  if (!builder) return;
  const int row = builder->Rebinding() ? builder->RebindingRow() : -1;
  if (row == shownRebindRow_) return;
  shownRebindRow_ = row;
  if (row < 0) {
    if (hintText) hintText->SetText("Click a control to change it");
    return;
  }
  // RebindingRow() indexes the builder's own list, so the row is looked up here and not in
  // AllRows(). The prompt overwrites the value on the button; the rebuild that follows the wait
  // makes a new button with the current control.
  const auto& objects = builder->RowObjects();
  if (row < static_cast<int>(objects.size()) && objects[row]) {
    if (auto* button = objects[row]->GetComponentInChildren<engine::Button>()) {
      if (auto* label = button->Owner().GetComponentInChildren<engine::Text>()) {
        label->SetText(gamepad_ ? "Press a button" : "Press a key");
      }
    }
  }
  if (hintText) hintText->SetText("Press the new control, or Escape to keep the old one");
}

}  // namespace content
