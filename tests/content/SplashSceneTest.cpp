/*
 * Starts the build list at scene 0 and advances simulated time to chosen moments, reading the
 * loading text, the active scene index and the bar's fill at each. The two tests check the same
 * splash from two sides: the order of its texts, and its length as the bar shows it.
 */
#include <gtest/gtest.h>

#include "content/BuildList.h"
#include "engine/scene/World.h"
#include "engine/store/PersistentStore.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/support/TestContext.h"

namespace {

// A missing object gives a marker string, so the comparison fails with a readable message instead
// of dereferencing null.
std::string ShownText(const char* name) {
  engine::SceneObject* o = engine::FindObject(name);
  return o != nullptr ? o->GetComponent<engine::Text>()->GetText() : "<missing>";
}

TEST(SplashScene, StepsThroughTheFourTextsThenOpensTheMenuAtElevenSeconds) {
  testing_support::TestContext ctx;
  ctx.runtime().GetServices().Set<engine::PersistentStore>(
      std::shared_ptr<engine::PersistentStore>(engine::PersistentStore::InMemory()));
  content::RegisterBuildList(ctx.runtime().Scenes());
  ctx.runtime().Start(0);

  // The gaps add up to changes at 1, 3 and 6 s and the menu at 11 s, so pairs such as 2.9 and 3.1
  // sit on either side of a change.
  struct Sample {
    double at;
    const char* text;
  };
  // The texts change 1, 2, 3 and 5 s apart.
  const Sample samples[] = {{0.5, "Downloading Asset..."}, {1.5, "Initializing Data..."},
                            {2.9, "Initializing Data..."}, {3.1, "Compiling Textures..."},
                            {5.9, "Compiling Textures..."}, {6.1, "Loading Scene..."},
                            {10.9, "Loading Scene..."}};
  double now = 0.0;
  for (const Sample& s : samples) {
    // Simulate takes a duration, not a moment: the second sample runs 1.5 - 0.5 = 1.0 s. The
    // samples must stay in ascending order.
    ctx.Simulate(s.at - now);
    now = s.at;
    EXPECT_EQ(ShownText("LoadingText"), s.text) << "at " << s.at << " s";
    EXPECT_EQ(ctx.runtime().Scenes().ActiveIndex(), 0) << "at " << s.at << " s";
  }
  ctx.Simulate(11.2 - now);
  EXPECT_EQ(ctx.runtime().Scenes().ActiveIndex(), 1);
  EXPECT_TRUE(ctx.Errors().empty()) << ctx.Errors().front();
}

// One unit a second against a maximum of the splash's length: the bar fills while the texts run.
TEST(SplashScene, BarFillsOverTheWholeSplash) {
  testing_support::TestContext ctx;
  content::RegisterBuildList(ctx.runtime().Scenes());
  ctx.runtime().Start(0);
  auto* bar = engine::FindObject("LoadingBar")->GetComponent<engine::Slider>();
  ctx.Simulate(0.5);
  EXPECT_NEAR(bar->Value() / bar->MaxValue(), 0.5f / 11.0f, 0.01f);
  // Adds to the first half second: 5.5 of 11 s is one half.
  ctx.Simulate(5.0);
  EXPECT_NEAR(bar->Value() / bar->MaxValue(), 0.5f, 0.01f) << "half full half way";
}

}  // namespace
