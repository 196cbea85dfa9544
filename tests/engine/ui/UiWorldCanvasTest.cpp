/*
 * Checks how world-space canvases are drawn and that they take no pointer input. The fixture loads
 * a camera and one card before each test; a test then moves or adds objects and reads a draw list,
 * painted on the spot or left by the UI system after a stepped frame. Expected positions come from
 * the camera's own projection, expected sizes from the card's depth.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/PaintUi.h"
#include "engine/ui/UiLayout.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/TestContext.h"

using namespace engine;
using namespace ui_test;

namespace {

// A camera 10 units behind the origin looking along +Z at a 1280 x 720 screen, and a label
// card in the world: 200 x 100 canvas units of 0.01 world units each (2 x 1 m).
class WorldCanvas : public ::testing::Test {
 protected:
  testing_support::TestContext ctx;
  Camera* camera = nullptr;
  SceneObject* card = nullptr;
  SceneObject* label = nullptr;

  void SetUp() override {
    InputState::Current().SetScreenSize(1280, 720);
    ctx.LoadScene([this](Scene& s) {
      SceneObject& eye = s.CreateObject("Main Camera");
      eye.SetTag("MainCamera");
      eye.GetTransform().SetPosition(Vector3(0, 0, -10));
      camera = &eye.AddComponent<Camera>();
      card = &MakeCard(s, "Card", Vector3(0.0f));
      label = &card->GetTransform().Children()[0]->Owner();
    });
  }

  static SceneObject& MakeCard(Scene& s, const std::string& name, const Vector3& at) {
    SceneObject& o = s.CreateObject(name);
    o.GetTransform().SetPosition(at);
    o.GetTransform().SetLocalScale(Vector3(0.01f));
    o.AddComponent<Canvas>().SetMode(Canvas::RenderMode::WorldSpace);
    o.AddComponent<RectTransform>().SetSizeDelta({200, 100});
    SceneObject& text = s.CreateObject(name + " Text", &o.GetTransform());
    text.AddComponent<RectTransform>().Stretch();
    // Drawn before the text, so a card gives two items in this order: the quad, then the words.
    // The tests index the list by it.
    text.AddComponent<Image>(Vector4(0.0f, 0.0f, 0.0f, 0.5f));
    text.AddComponent<Text>(name, 40.0f);
    return o;
  }

  UiDrawList Painted() {
    UiDrawList list;
    PaintUi(ctx.runtime().Scenes().Active(), 1280, 720, list);
    return list;
  }

  // Pixels one canvas unit spans at this depth: 0.01 m over the view's half height.
  static float PixelsPerUnit(float depth) { return 0.01f * 360.0f / std::tan(glm::radians(30.0f)) / depth; }

  // Where the camera itself puts a world point, in screen pixels (origin top-left).
  Vector2 OnScreen(const Vector3& world) const {
    const Vector3 v = camera->WorldToViewportPoint(world);
    // Viewport y runs up from 0 to 1 and screen y runs down, hence the flip: a viewport y of 0.75
    // becomes 0.25 * 720 = 180.
    return {v.x * 1280.0f, (1.0f - v.y) * 720.0f};
  }
};

void ExpectNear(const Vector2& got, const Vector2& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 0.05f) << what;
  EXPECT_NEAR(got.y, want.y, 0.05f) << what;
}

TEST_F(WorldCanvas, CardInFrontIsPaintedWhereTheCameraSeesIt) {
  for (const Vector3 at : {Vector3(0.0f), Vector3(2.0f, 1.0f, 0.0f), Vector3(-3.0f, -1.5f, 10.0f)}) {
    card->GetTransform().SetPosition(at);
    const UiDrawList list = Painted();
    ASSERT_EQ(list.items.size(), 2u);
    const UiDrawList::Rect r = list.items[0].quad.rect;
    // The camera stands at z = -10, so a card at z = 10 is 20 units deep: one canvas unit spans
    // about 0.31 pixels and the card about 62 x 31.
    const float pixel = PixelsPerUnit(at.z + 10.0f);
    ExpectNear((r.min + r.max) * 0.5f, OnScreen(at), "centred on its pivot");
    ExpectNear(r.max - r.min, Vector2(200.0f, 100.0f) * pixel, "sized by its depth");
    EXPECT_NEAR(list.items[1].text.size, 40.0f * pixel, 0.01f);
    ExpectNear(list.items[1].text.rect.min, r.min, "children laid out inside it");
  }
  // A pivot at the bottom edge stands the card on its point.
  card->GetTransform().SetPosition(Vector3(0.0f));
  // The pivot stays at the world origin, which projects to (640, 360). With y running down, the
  // bottom edge is max.y = 360, and edges even about x = 640 sum to 1280.
  card->GetComponent<RectTransform>()->SetPivot({0.5f, 0.0f});
  const UiDrawList::Rect r = Painted().items[0].quad.rect;
  EXPECT_NEAR(r.max.y, 360.0f, 0.05f);
  EXPECT_NEAR(r.min.x + r.max.x, 1280.0f, 0.05f);
}

TEST_F(WorldCanvas, CardBehindTheCameraOrOffTheScreenIsNotPainted) {
  struct Case {
    const char* what;
    Vector3 at;
    bool painted;
  };
  // At x = 21 and depth 20 the centre falls near pixel 1295, past the right edge, but the card's
  // left edge near 1264 is still on screen, so it must be painted.
  const Case cases[] = {
      {"just in front", Vector3(0, 0, -9.5f), true},
      {"behind", Vector3(0, 0, -20), false},
      {"in the camera's plane", Vector3(0, 0, -10), false},
      {"far off to the side", Vector3(100, 0, 0), false},
      {"far above", Vector3(0, 50, 0), false},
      {"half off the right edge", Vector3(21.0f, 0, 10), true},
      {"past the far plane", Vector3(0, 0, 2000), false},
  };
  for (const Case& c : cases) {
    card->GetTransform().SetPosition(c.at);
    EXPECT_EQ(Painted().items.empty(), !c.painted) << c.what;
  }
  // Back in plain view, so that an empty list can only come from the camera being off.
  card->GetTransform().SetPosition(Vector3(0.0f));
  camera->Owner().SetActive(false);
  EXPECT_TRUE(Painted().items.empty()) << "no camera, no world cards";
}

TEST_F(WorldCanvas, ScreenUiIsOnTopAndFarCardsUnderNearOnes) {
  Scene& s = ctx.runtime().Scenes().Active();
  SceneObject& screen = MakeCanvas(s, "Hud", -5);  // a low sort order still draws over the world
  MakeButton(screen, "Pause", 10, 10);
  SceneObject* near = &MakeCard(s, "Near", Vector3(0.5f, 0.0f, -5.0f));
  card->GetTransform().SetPosition(Vector3(0.0f, 0.0f, 5.0f));

  const UiDrawList list = Painted();
  ASSERT_EQ(list.items.size(), 5u);
  EXPECT_EQ(list.items[1].text.text, "Card");  // the far card first
  EXPECT_EQ(list.items[3].text.text, "Near");
  // The button spans canvas y 10 to 90, so its top-left corner is (10, 720 - 90) = (10, 630).
  EXPECT_EQ(list.items[4].quad.rect.min, Screen(10, 90));  // the screen's button last

  card->GetComponent<Canvas>()->SetSortOrder(1);
  EXPECT_EQ(Painted().items[3].text.text, "Card") << "sort order before distance";
  // A disabled canvas takes its quad and text with it: 5 - 2 = 3 items.
  near->GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_EQ(Painted().items.size(), 3u);
}

TEST_F(WorldCanvas, PointerAndClicksPassThroughWorldCards) {
  // Covers the whole card, so the card's centre lies over a button and a miss there is down to the
  // world canvas.
  Button& button = MakeButton(*card, "Sign", 0, 0, 200, 100);
  int clicks = 0;
  button.AddListener([&] { ++clicks; });
  ctx.StepFrames(1);
  ASSERT_FALSE(UiSystem::Current().DrawList().items.empty());  // painted...
  const Vector2 centre = OnScreen(Vector3(0.0f));
  EXPECT_EQ(UiSystem::Current().TopmostAt(centre), nullptr);  // ...but not hit
  EXPECT_EQ(UiSystem::Current().TryClick(button.Owner()), UiSystem::ClickResult::Hidden);
  InputState& in = InputState::Current();
  // ClickAt would run both frames in one go, leaving no point between press and release for the
  // pointer check.
  in.BeginFrame();
  in.SetPointer(centre);
  in.PressPointer(0);
  ctx.StepFrames(1);
  EXPECT_FALSE(UiSystem::Current().IsPointerOverUi()) << "the press is the game's";
  in.BeginFrame();
  in.ReleasePointer(0);
  ctx.StepFrames(1);
  EXPECT_EQ(clicks, 0);
}

}  // namespace
