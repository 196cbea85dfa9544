#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestContext.h"

using namespace engine;
using testing_support::TestContext;

namespace {

struct Marker : Component {
  // Switches off the others it is told to while a walk is on it.
  std::vector<Marker*> offWhenVisited;
};
struct SpecialMarker : Marker {};

std::vector<std::string> Names(const std::vector<Marker*>& markers) {
  std::vector<std::string> out;
  for (const Marker* m : markers) out.push_back(m->Owner().Name());
  return out;
}

struct Markers {
  TestContext ctx;
  Marker* a = nullptr;
  Marker* b = nullptr;
  Marker* c = nullptr;
  SceneObject* parent = nullptr;
  Markers() {
    ctx.LoadScene([&](Scene& s) {
      for (int i = 0; i < 50; ++i) s.CreateObject("prop");
      a = &s.CreateObject("a").AddComponent<Marker>();
      parent = &s.CreateObject("parent");
      b = &s.CreateObject("b", &parent->GetTransform()).AddComponent<Marker>();
      c = &s.CreateObject("c").AddComponent<Marker>();
      s.CreateObject("special").AddComponent<SpecialMarker>();
    });
  }
};

}  // namespace

TEST(TypeRegistry, HoldsTheSwitchedOnComponentsOfATypeInTheOrderTheyWereSwitchedOn) {
  Markers m;
  EXPECT_EQ(Names(Registered<Marker>()), (std::vector<std::string>{"a", "b", "c"}));  // not the subclass
  EXPECT_EQ(Registered<SpecialMarker>().size(), 1u);
  m.a->SetEnabled(false);
  m.parent->SetActive(false);
  EXPECT_EQ(Names(Registered<Marker>()), (std::vector<std::string>{"c"}));
  m.parent->SetActive(true);
  m.a->SetEnabled(true);
  EXPECT_EQ(Names(Registered<Marker>()), (std::vector<std::string>{"c", "b", "a"}));
  // The hierarchy order is what the scene walks give, whatever the switching order.
  EXPECT_EQ(Names(RegisteredInHierarchyOrder<Marker>()), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(FirstRegistered<Marker>(), m.a);
  // Destroyed: gone at once, before the end-of-frame flush frees it.
  Destroy(&m.c->Owner());
  EXPECT_EQ(Names(Registered<Marker>()), (std::vector<std::string>{"b", "a"}));
  m.ctx.StepFrames(1);
  EXPECT_EQ(Names(Registered<Marker>()), (std::vector<std::string>{"b", "a"}));
}

TEST(TypeRegistry, AWalkSurvivesSwitchingOffAndOnDuringIt) {
  Markers m;
  m.a->offWhenVisited = {m.a, m.b};  // itself and the next one
  std::vector<std::string> visited;
  Marker* late = nullptr;
  ForEachRegistered<Marker>([&](Marker& marker) {
    visited.push_back(marker.Owner().Name());
    for (Marker* other : marker.offWhenVisited) other->SetEnabled(false);
    if (late == nullptr) late = &CreateObject("late").AddComponent<Marker>();  // joins the next walk
  });
  EXPECT_EQ(visited, (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(Names(Registered<Marker>()), (std::vector<std::string>{"c", "late"}));
}

// Root canvases come from their registry; with equal sort orders the later sibling is on top
// even when it was switched on first.
TEST(TypeRegistry, CanvasesStackInHierarchyOrderNotSwitchOrder) {
  TestContext ctx;
  SceneObject* under = nullptr;
  SceneObject* over = nullptr;
  ctx.LoadScene([&](Scene& s) {
    for (const char* name : {"Under", "Over"}) {
      SceneObject& canvas = s.CreateObject(std::string(name) + "Canvas");
      canvas.AddComponent<Canvas>();
      SceneObject& image = s.CreateObject(name, &canvas.GetTransform());
      image.AddComponent<RectTransform>().SetSizeDelta({4000, 4000});
      image.AddComponent<Image>(Vector4(1.0f));
      (std::string(name) == "Under" ? under : over) = &image;
    }
  });
  under->GetTransform().Parent()->Owner().SetActive(false);
  under->GetTransform().Parent()->Owner().SetActive(true);  // switched on last, still below
  UiElement* top = UiSystem::Current().TopmostAt({10, 10});
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(&top->Owner(), over);
}

namespace {
// An interface of several component types, as damage receivers will be.
struct Receiver {
  virtual ~Receiver() = default;
  virtual int Hits() const = 0;
};
struct Crate : Component, Receiver {
  Crate() { AlsoRegisterAs<Receiver>(); }
  int Hits() const override { return 1; }
};
struct Guard : Marker, Receiver {
  Guard() { AlsoRegisterAs<Receiver>(); }
  int Hits() const override { return 2; }
};
}  // namespace

TEST(TypeRegistry, ComponentsOfSeveralTypesRegisterAsOneInterface) {
  TestContext ctx;
  Guard* guard = nullptr;
  ctx.LoadScene([&](Scene& s) {
    s.CreateObject("crate").AddComponent<Crate>();
    guard = &s.CreateObject("guard").AddComponent<Guard>();
    s.CreateObject("marker").AddComponent<Marker>();
  });
  int hits = 0;
  for (Receiver* r : Registered<Receiver>()) hits += r->Hits();
  EXPECT_EQ(hits, 3);
  EXPECT_EQ(Registered<Marker>().size(), 1u);  // a guard is a marker only to the scene walks
  guard->SetEnabled(false);
  EXPECT_EQ(Registered<Receiver>().size(), 1u);
  EXPECT_EQ(Registered<Guard>().size(), 0u);
  guard->SetEnabled(true);
  ASSERT_EQ(Registered<Receiver>().size(), 2u);
  EXPECT_EQ(Registered<Receiver>().back()->Hits(), 2);
}
