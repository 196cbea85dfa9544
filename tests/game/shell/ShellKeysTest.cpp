/*
 * Exercises the menu-side classes that keep their state under named store keys, together with the
 * single data holder that outlives a scene. Each test gets an in-memory store registered as the
 * runtime's store service, so what the game code saves can be read back directly by key. Scenes
 * are built in code with just the objects a test needs, and the handlers are then called the way
 * the menu would call them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/store/PersistentStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/shell/DataHandler.h"
#include "game/shell/HR_AchievementHandler.h"
#include "game/shell/MyMenuManager.h"
#include "game/shell/PlayerPrefHandler.h"
#include "tests/support/TestContext.h"

namespace {

struct ShellFixture : ::testing::Test {
  ShellFixture() {
    store = std::shared_ptr<engine::PersistentStore>(engine::PersistentStore::InMemory());
    ctx.runtime().GetServices().Set<engine::PersistentStore>(store);
    // The holder is static state shared by the whole process, so it is cleared both before and
    // after each test; otherwise one test's record would show up in the next.
    game::SingeltonBase<game::DataHandler>::ResetForTests();
  }
  ~ShellFixture() override { game::SingeltonBase<game::DataHandler>::ResetForTests(); }
  testing_support::TestContext ctx;
  std::shared_ptr<engine::PersistentStore> store;
};

using PlayerPrefHandlerTest = ShellFixture;

TEST_F(PlayerPrefHandlerTest, FamiliesAppendTheIndexAndDefaultsHold) {
  ctx.LoadScene([](engine::Scene&) {});
  EXPECT_EQ(game::PlayerPrefHandler::GetVictoryRobotToUnlock(), 1);
  EXPECT_EQ(game::PlayerPrefHandler::GetVictoryRobotUnlockStage(), 0);
  game::PlayerPrefHandler::SetTotalScoreStatus(3, 1);
  EXPECT_EQ(game::PlayerPrefHandler::GetTotalScoreStatus(3), 1);
  // Index 2 still reads its default after index 3 was written, so the entries of a family do not
  // share a key.
  EXPECT_EQ(game::PlayerPrefHandler::GetTotalScoreStatus(2), 0);
  EXPECT_EQ(store->GetInt("TotalScoreStatus3", 0), 1);
  game::PlayerPrefHandler::SetAircraftStatus(12, 1);
  EXPECT_EQ(store->GetInt("Aircraft12", 0), 1);
}

using SingletonTest = ShellFixture;

TEST_F(SingletonTest, InstanceMakesOneHolderAndLaterCopiesRemoveThemselves) {
  ctx.LoadScene([](engine::Scene&) {}, 0, "first");
  game::DataHandler* made = game::SingeltonBase<game::DataHandler>::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(game::SingeltonBase<game::DataHandler>::Instance(), made);
  EXPECT_EQ(engine::FindObjectsOfType<game::DataHandler>().size(), 1u);
  // A marker value: if the holder were replaced during the next scene load, 40 would be lost.
  made->inGameData.VC = 40;

  // A scene that brings its own copy: the copy goes, the first one stays with its record.
  ctx.LoadScene([](engine::Scene& s) { s.CreateObject("Copy").AddComponent<game::DataHandler>(); }, 1, "second");
  // Gives the copy's own removal time to take effect before the holders are counted.
  ctx.StepFrames(2);
  EXPECT_EQ(engine::FindObjectsOfType<game::DataHandler>().size(), 1u);
  EXPECT_EQ(game::SingeltonBase<game::DataHandler>::Instance(), made);
  EXPECT_EQ(made->inGameData.VC, 40);
  made->resetData();
  EXPECT_EQ(made->inGameData.VC, 0);
  EXPECT_EQ(made->inGameData.Coins, 1000);
}

using HighwayAchievementTest = ShellFixture;

TEST_F(HighwayAchievementTest, ClaimPaysOnTopOfTheDefaultBalanceAndMarksTheClaim) {
  game::HR_AchievementHandler* handler = nullptr;
  ctx.LoadScene([&](engine::Scene& s) {
    handler = &s.CreateObject("Achievements").AddComponent<game::HR_AchievementHandler>();
    game::HR_Achievement a;
    a._type = game::AchievementType::Score;
    a.achievementLevel = 3;
    a.rewardAmount = 250;
    a.maxValue = 0;
    engine::SceneObject& tick = s.CreateObject("Tick");
    tick.SetActive(false);
    a.tick = &tick;
    a.claimBtn = &s.CreateObject("Claim").AddComponent<engine::Button>();
    // The button, the tick and the panel start off, so finding the first two changed later shows
    // that the handler did it.
    a.claimBtn->SetInteractable(false);
    a._slider = &s.CreateObject("Bar").AddComponent<engine::Slider>(0.0f, 10.0f, 0.0f);
    handler->_achievements.push_back(a);
    engine::SceneObject& panel = s.CreateObject("RewardPanel");
    panel.SetActive(false);
    handler->rewardPanel = &panel;
    handler->rewardText = &s.CreateObject("RewardText").AddComponent<engine::Text>();
  });
  // The status check runs before the setup that makes the claim button usable; the claim itself
  // comes last.
  handler->CheckAchievementsStatus();
  handler->InitAchievements();
  EXPECT_TRUE(handler->_achievements[0].claimBtn->IsInteractable());
  handler->OnClaimReward(0);
  // Nothing was stored under this key, so the payment starts from the game's default of 500: 500 +
  // 250 = 750. The 0 here is only this read's own fallback.
  EXPECT_EQ(store->GetInt("CashEarned", 0), 750);
  // The key's number is the achievement's level, 3, and not its position 0 in the list.
  EXPECT_EQ(store->GetInt("TotalScoreStatus3", 0), 1);
  EXPECT_EQ(handler->rewardText->GetText(), "You have Earned 250 Coins");
  EXPECT_FALSE(handler->_achievements[0].claimBtn->IsInteractable());
  EXPECT_TRUE(handler->_achievements[0].tick->IsActiveSelf());
}

using NoOfKillsTest = ShellFixture;

TEST_F(NoOfKillsTest, StoresWholeNumbersOnlyAndSeedsTenWhenAbsent) {
  game::MyMenuManager* menu = nullptr;
  ctx.LoadScene([&](engine::Scene& s) {
    engine::SceneObject& o = s.CreateObject("StartMenu");
    menu = &o.AddComponent<game::MyMenuManager>();
    menu->inputField = &s.CreateObject("Kills").AddComponent<engine::InputField>();
  });
  // Reading with -1 as the fallback shows that 10 was really written when the menu started, not
  // merely assumed by a reader.
  EXPECT_EQ(store->GetInt("NoOfKills", -1), 10);
  struct Case {
    const char* text;
    int stored;
  };
  // The cases run in order on one store, and rejected text leaves the previous number: "25abc"
  // keeps 25, " -7 " is accepted with its spaces, and 99999999999, too large for an int, keeps -7.
  for (const Case& c : {Case{"25", 25}, Case{"", 25}, Case{"25abc", 25}, Case{" -7 ", -7}, Case{"99999999999", -7}}) {
    menu->inputField->SetText(c.text);
    menu->SetNoOfKills();
    EXPECT_EQ(store->GetInt("NoOfKills", -1), c.stored) << "text \"" << c.text << "\"";
  }
}

// What the player typed reaches the log escaped: it can neither start a line of its own nor
// carry terminal codes or quotes that end the quoted text early.
TEST_F(NoOfKillsTest, TypedTextIsEscapedInTheLog) {
  game::MyMenuManager* menu = nullptr;
  ctx.LoadScene([&](engine::Scene& s) {
    engine::SceneObject& o = s.CreateObject("StartMenu");
    menu = &o.AddComponent<game::MyMenuManager>();
    menu->inputField = &s.CreateObject("Kills").AddComponent<engine::InputField>();
  });
  struct Case {
    std::string typed;
    std::string logged;
  };
  // A newline or an escape byte turns into visible text, and quotes and backslashes gain a
  // backslash. The valid two-byte letter passes unchanged while the lone byte FF becomes \xff. The
  // last text, 201 characters long, is cut to 80, with the dots placed outside the closing quote.
  const Case cases[] = {
      {"7\n[error] store wiped", "\"7\\n[error] store wiped\""},
      {"\x1b[2J\"quoted\"\\", "\"\\x1b[2J\\\"quoted\\\"\\\\\""},
      {"caf\xC3\xA9 \xFF", "\"caf\xC3\xA9 \\xff\""},
      {std::string(200, '9') + "x", "\"" + std::string(80, '9') + "\"..."},
  };
  for (const Case& c : cases) {
    const std::size_t before = ctx.Lines().size();
    menu->inputField->SetText(c.typed);
    menu->SetNoOfKills();
    // Exactly one new line per attempt: a typed newline that got through, or a second message,
    // would change the count.
    ASSERT_EQ(ctx.Lines().size(), before + 1);
    EXPECT_EQ(ctx.Lines().back(), "Input string was not in a correct format: " + c.logged);
  }
}

}  // namespace
