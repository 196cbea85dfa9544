/*
 * Checks a button list that shows only a window of its buttons: how scrolling, selecting and
 * resizing move that window, and how a click reports its index. ListScene builds the list from a
 * registered template and records the clicks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/loadout/ButtonController.h"
#include "game/loadout/ButtonsListController.h"
#include "tests/support/TestContext.h"

namespace {

using tarsk::kestrel::ButtonController;
using tarsk::kestrel::ButtonsListController;

// A list of at most three buttons on screen, with the indexes of the shown ones.
struct ListScene {
  testing_support::TestContext ctx;
  ButtonsListController* list = nullptr;
  std::vector<int> clicks;

  // The template is registered before the list exists, so it can be found by name. The click
  // handler captures this, so a ListScene must not be copied or moved.
  ListScene() {
    ctx.runtime().Templates().Register("ListButton", [](engine::SceneObject& root) {
      root.AddComponent<engine::RectTransform>();
      root.AddComponent<ButtonController>();
    });
    ctx.LoadScene([&](engine::Scene& s) {
      list = &s.CreateObject("List").AddComponent<ButtonsListController>();
      list->buttonTemplate = {"ListButton"};
      list->maxVisibleButtons = 3;
    });
    list->onButtonClicked.Subscribe([this](int i) { clicks.push_back(i); });
  }
  std::vector<int> Shown() const {
    std::vector<int> out;
    for (const auto& h : list->ButtonControllers()) {
      if (h->Owner().IsActiveSelf()) out.push_back(h->ID());
    }
    return out;
  }
  // The index is the button's place in the whole list, not among the shown ones.
  float Y(int index) const {
    return list->At(index)->Owner().GetComponent<engine::RectTransform>()->AnchoredPosition().y;
  }
};

TEST(ButtonsList, ALongListScrollsWithinItsEndsAndBringsTheChosenButtonIntoView) {
  ListScene s;
  s.list->SetNumButtons(6);
  EXPECT_EQ(s.Shown(), (std::vector<int>{0, 1, 2}));
  EXPECT_FALSE(s.list->CanScroll(false));
  s.list->ScrollDown();
  EXPECT_EQ(s.Shown(), (std::vector<int>{1, 2, 3}));
  EXPECT_FLOAT_EQ(s.Y(1), 0.0f) << "the first shown button takes the top place";
  EXPECT_FLOAT_EQ(s.Y(3), 2.0f * s.list->buttonSpacing.y);
  // With 6 buttons and 3 visible the first shown index can be at most 6 - 3 = 3, so a scroll of 10
  // stops there.
  s.list->Scroll(10);
  EXPECT_EQ(s.Shown(), (std::vector<int>{3, 4, 5})) << "no scrolling past the end";
  EXPECT_FALSE(s.list->CanScroll(true));

  s.list->SetButtonSelected(0);
  EXPECT_EQ(s.Shown(), (std::vector<int>{0, 1, 2}));
  EXPECT_TRUE(s.list->At(0)->IsSelected());
  EXPECT_FALSE(s.list->At(4)->IsSelected());

  // Shrinking hides buttons but keeps them for later; the window follows the shorter list.
  s.list->SetButtonSelected(5);
  // The window stood at 3 to 5, past the end of the shorter list, and must fall back to the start.
  s.list->SetNumButtons(2);
  EXPECT_EQ(s.list->ButtonControllers().size(), 6u);
  EXPECT_EQ(s.Shown(), (std::vector<int>{0, 1}));
  s.list->At(1)->onClicked.Invoke();
  EXPECT_EQ(s.clicks, std::vector<int>{1});
}

}  // namespace
