#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "kits/minimap/Minimap.h"
#include "kits/minimap/MinimapMarker.h"
#include "tests/support/TestContext.h"

using namespace engine;
using Rect = RectTransform::Rect;

namespace {

// A 1280 x 720 HUD with a 200-unit map in its top-right corner (map edge 90 units = 120 m),
// the player at (10, 0, 20) and three markers: 30 m east and 60 m south of the player, 180 m
// north (out of range), and one 20 m west that starts off.
class MinimapHud : public ::testing::Test {
 protected:
  testing_support::TestContext ctx;
  kits::Minimap* map = nullptr;
  SceneObject* player = nullptr;
  kits::MinimapMarker* near = nullptr;
  kits::MinimapMarker* off = nullptr;

  static kits::MinimapMarker& Marker(Scene& s, const Vector3& at) {
    SceneObject& o = s.CreateObject("spot");
    o.GetTransform().SetPosition(at);
    return o.AddComponent<kits::MinimapMarker>();
  }

  void SetUp() override {
    ctx.LoadScene([this](Scene& s) {
      SceneObject& hud = s.CreateObject("HUD");
      hud.AddComponent<Canvas>();
      hud.AddComponent<RectTransform>();
      SceneObject& panel = s.CreateObject("Minimap", &hud.GetTransform());
      auto& rect = panel.AddComponent<RectTransform>();
      rect.SetAnchors({1, 1}, {1, 1});
      rect.SetPivot({1, 1});
      rect.SetSizeDelta({200, 200});
      rect.SetAnchoredPosition({-20, -20});
      map = &panel.AddComponent<kits::Minimap>();
      player = &s.CreateObject("player");
      player->GetTransform().SetPosition({10, 0, 20});
      near = &Marker(s, {40, 0, -40});
      Marker(s, {10, 0, 200});
      off = &Marker(s, {-10, 0, 20});
      off->SetActive(false);
    });
    map->SetPlayer(&player->GetTransform());
    ctx.StepFrames(1);
  }

  Rect MapRect() const {
    const Rect screen{{0, 0}, {1280, 720}};
    return map->Owner().GetComponent<RectTransform>()->RectIn(screen);
  }
  // Centres of the dots shown, the player's first.
  std::vector<Vector2> ShownDots() const {
    std::vector<Vector2> out;
    for (const char* name : {"PlayerDot", "MarkerDot"}) {
      for (Transform* child : map->GetTransform().Children()) {
        if (child->Owner().Name() != name || !child->Owner().IsActiveSelf()) continue;
        out.push_back(child->Owner().GetComponent<RectTransform>()->RectIn(MapRect()).Center());
      }
    }
    return out;
  }
};

TEST_F(MinimapHud, ThePlayerSitsInTheMiddleOfTheCornerMapAndMarkersAroundIt) {
  const Rect corner = MapRect();
  EXPECT_EQ(corner.max, Vector2(1260, 700));
  EXPECT_EQ(corner.min, Vector2(1060, 500));
  ASSERT_EQ(map->VisibleDots(), 2);
  const std::vector<Vector2> dots = ShownDots();
  ASSERT_EQ(dots.size(), 2u);
  EXPECT_EQ(dots[0], corner.Center());
  // North up: 30 m east is right, 60 m south is down, at 90 units per 120 m.
  EXPECT_NEAR(dots[1].x, corner.Center().x + 22.5f, 1e-3f);
  EXPECT_NEAR(dots[1].y, corner.Center().y - 45.0f, 1e-3f);

  // The player moves: the map moves under it.
  player->GetTransform().SetPosition({40, 0, -40});
  ctx.StepFrames(1);
  EXPECT_EQ(ShownDots()[1], corner.Center());
}

TEST_F(MinimapHud, MarkersComeAndGoAndTheMapFollowsANewPlayer) {
  off->SetActive(true);
  ctx.StepFrames(1);
  EXPECT_EQ(map->VisibleDots(), 3);
  near->SetActive(false);
  off->SetActive(false);
  ctx.StepFrames(1);
  EXPECT_EQ(map->VisibleDots(), 1);
  EXPECT_EQ(ShownDots().size(), 1u) << "the dots of markers turned off are hidden";

  // Following another object (a form the player turned into) re-centres the map on it.
  near->SetActive(true);
  SceneObject& truck = CreateObject("truck");
  truck.GetTransform().SetPosition({40, 0, -40});
  map->SetPlayer(&truck.GetTransform());
  ctx.StepFrames(1);
  ASSERT_EQ(ShownDots().size(), 2u);
  EXPECT_EQ(ShownDots()[1], MapRect().Center());
  // A hidden player shows no player dot; a destroyed one leaves an empty map.
  truck.SetActive(false);
  ctx.StepFrames(1);
  EXPECT_EQ(map->VisibleDots(), 1);
  Destroy(&truck);
  ctx.StepFrames(2);
  EXPECT_EQ(map->VisibleDots(), 0);
  EXPECT_TRUE(ctx.Errors().empty());
}

}  // namespace
