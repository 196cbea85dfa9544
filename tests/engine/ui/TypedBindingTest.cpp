/*
 * Checks that a button click calls bound member functions with their stored arguments, and then
 * the listeners added by code. The menu records each call in one list, so a single comparison
 * covers both the arguments and the order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/TestContext.h"

using namespace engine;
using namespace ui_test;

namespace {

struct MenuBase : Component {
  std::vector<std::string> calls;
  void Back() { calls.push_back("Back"); }
};
struct Menu : MenuBase {
  void SelectLevel(int n) { calls.push_back("Level" + std::to_string(n)); }
  void Open(const std::string& page) { calls.push_back("Open " + page); }
};

// A binding to a member function (one of a base class too) carries its argument, runs before
// the listeners added by code, and is skipped once its target is gone.
TEST(TypedBinding, CallsTheMemberWithItsArgumentBeforeListenersAndSkipsAGoneTarget) {
  testing_support::TestContext ctx;
  Button* button = nullptr;
  ctx.LoadScene([&](Scene& s) { button = &MakeButton(MakeCanvas(s, "Canvas"), "Button", 100, 100); });
  ctx.StepFrames(1);
  SceneObject& menuObject = ActiveScene().CreateObject("Menu");
  auto& menu = menuObject.AddComponent<Menu>();
  button->AddBinding(menu, &Menu::SelectLevel, 3);
  button->AddBinding(menu, &Menu::Open, "garage");
  button->AddBinding(menu, &MenuBase::Back);
  // Added last and expected last: "listener" must follow the three bound calls in the recorded
  // list.
  button->AddListener([&] { menu.calls.push_back("listener"); });
  ASSERT_EQ(button->Bindings().size(), 3u);
  EXPECT_TRUE(button->Bindings().front().IsTyped());
  ClickAt(ctx, 120, 110);
  EXPECT_EQ(menu.calls, (std::vector<std::string>{"Level3", "Open garage", "Back", "listener"}));

  int listened = 0;
  // The old listener captures menu by reference and would write into a destroyed component on the
  // next click, so it goes before Destroy. The counter that replaces it doesn't touch the menu and
  // shows that the click still arrived.
  button->RemoveAllListeners();
  button->AddListener([&] { ++listened; });
  Destroy(&menuObject);
  ctx.StepFrames(1);
  ClickAt(ctx, 120, 110);
  EXPECT_EQ(listened, 1);
  EXPECT_TRUE(ctx.Errors().empty()) << ctx.Errors().front();
}

}  // namespace
