/*
 * Fills the highway panel with a link button and a hidden achievements list of three columns with
 * three rows each. The rows come from the kKinds table: every level becomes an HR_Achievement that
 * carries its target, its reward and pointers to its own widgets, and is appended to the handler.
 * Claim buttons identify their achievement by its position in that list, so build order and list
 * order must stay the same. The handler sits on the list panel, and the reward message is a child
 * of that panel too.
 */
#include "content/HighwayAchievements.h"

#include <array>
#include <string>

#include "content/StoreSettings.h"
#include "content/UiBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/services/UtmManager.h"
#include "game/shell/HR_AchievementHandler.h"

namespace content {

namespace {

using B = UiBuilder;
using engine::SceneObject;
using engine::Vector4;
using Type = game::AchievementType;

struct Level {
  int target;
  int reward;
};
// One column of the list: the type the handler sees, the heading over the column, and the unit
// that ends each achievement's name.
struct Kind {
  Type type;
  const char* heading;
  const char* unit;
  std::array<Level, 3> levels;
};
// Table order decides the claim index, which is column times 3 plus level. Near misses at the
// third level is 1 * 3 + 2 = 5, shown as "HighwayAchievement6" with target 200 and reward 1000.
constexpr std::array<Kind, 3> kKinds = {{
    {Type::Distance, "Distance", " km", {{{10, 250}, {50, 500}, {200, 1000}}}},
    {Type::NearMiss, "Near misses", " near misses", {{{10, 250}, {50, 500}, {200, 1000}}}},
    {Type::Score, "Score", " points", {{{1000, 250}, {10000, 500}, {50000, 1000}}}},
}};

// Makes a press show or hide the target. The handle is tested on each press, so a target that is
// gone is skipped.
void OnClickShow(engine::Button& button, SceneObject& target, bool shown) {
  engine::Handle<SceneObject> h(&target);
  button.AddListener([h, shown] {
    if (SceneObject* o = h.Get()) o->SetActive(shown);
  });
}

}  // namespace

HighwayAchievements::Built HighwayAchievements::Build(SceneObject& highway) {
  // The highway racer is a game of its own: the panel points to it.
  auto& links = highway.AddComponent<game::UtmManager>();
  // Holds a single address, and the link button below passes 0 to match it.
  links.utmUrl = {std::string(StoreSettings::kPublisherUrl) + "?utm_source=menu&utm_medium=highway_panel"};
  B::BoundInt(highway, "HighwayRacerLinkButton", "Get the highway racer", {0, -30, 380, 70}, links,
              &game::UtmManager::OpenUrl, 0);

  SceneObject& list = B::FullPanel(highway, "HighwayAchievementsPanel", B::kBackdrop);
  auto& handler = list.AddComponent<game::HR_AchievementHandler>();
  engine::Button& open = B::MakeButton(highway, "HighwayAchievementsButton", "Achievements", {0, -120, 300, 70});
  OnClickShow(open, list, true);
  // Opening the list also makes the handler check the status and then set up the achievements,
  // with the bindings added in that order.
  open.AddBinding(handler, &game::HR_AchievementHandler::CheckAchievementsStatus);
  open.AddBinding(handler, &game::HR_AchievementHandler::InitAchievements);

  B::Label(list, "Heading", "Highway achievements", {-200, 300, 700, 60}, 44.0f);
  SceneObject& columns = B::Group(list, "HighwayAchievementColumns", {0, 20, 1230, 420});
  int index = 0;
  for (int k = 0; k < static_cast<int>(kKinds.size()); ++k) {
    const Kind& kind = kKinds[static_cast<std::size_t>(k)];
    // Columns are centred at -410, 0 and 410, so rows 390 wide leave 20 between them.
    const float x = -410.0f + 410.0f * static_cast<float>(k);
    B::Label(columns, std::string("Column") + kind.heading, kind.heading, {x, 180, 380, 40}, 30.0f, B::kAccent);
    for (int l = 0; l < 3; ++l) {
      const Level& level = kind.levels[static_cast<std::size_t>(l)];
      const std::string name = "HighwayAchievement" + std::to_string(index + 1);
      // Rows go down in steps of 115 from 90, to -25 and -140; at 100 high they leave 15 between
      // them.
      SceneObject& row = B::Panel(columns, name, {x, 90.0f - 115.0f * static_cast<float>(l), 390, 100}, B::kPanel);
      game::HR_Achievement a;
      a.achievementName = "Reach " + std::to_string(level.target) + kind.unit;
      a._type = kind.type;
      a.achievementLevel = l;
      a.rewardAmount = level.reward;
      a.maxValue = level.target;
      B::Label(row, "Name", a.achievementName, {0, 30, 370, 28}, 20.0f);
      // The bar's maximum is the target itself, so progress can be set in plain units without
      // scaling to a fraction.
      a._slider = &B::Bar(row, "Bar", {0, 4, 350, 12}, static_cast<float>(level.target));
      B::Label(row, "Reward", std::to_string(level.reward) + " coins", {-95, -30, 170, 26}, 18.0f, B::kAccent);
      // The index is bound before the push below and must equal the position this achievement will
      // take in the handler's list.
      engine::Button& claim = B::BoundInt(row, name + "Claim", "Claim", {95, -30, 150, 40}, handler,
                                          &game::HR_AchievementHandler::OnClaimReward, index);
      claim.SetInteractable(false);
      a.claimBtn = &claim;
      // The claimed mark lies over the spent button and takes no presses.
      SceneObject& tick = B::Block(row, "Tick", {95, -30, 150, 40}, Vector4(0.15f, 0.45f, 0.2f, 1.0f));
      B::Label(tick, "Text", "Claimed", {0, 0, 140, 30}, 18.0f).SetRaycastTarget(false);
      tick.SetActive(false);
      a.tick = &tick;
      // The list stores a copy, so every field and widget pointer has to be set before this line.
      handler._achievements.push_back(a);
      ++index;
    }
  }
  OnClickShow(B::MakeButton(list, "HighwayAchievementsBackButton", "Back", {-480, -270, 200, 70}), list, false);

  // Made after the columns so that it draws over them, and parented to the list so that it
  // disappears along with it.
  SceneObject& reward = B::FullPanel(list, "HighwayRewardPanel", Vector4(0.0f, 0.0f, 0.0f, 0.55f));
  SceneObject& box = B::Panel(reward, "Box", {0, 0, 620, 260}, B::kPopup);
  handler.rewardText = &B::Label(box, "Message", "", {0, 50, 580, 80}, 28.0f);
  OnClickShow(B::MakeButton(box, "HighwayRewardOkButton", "OK", {0, -70, 200, 60}), reward, false);
  reward.SetActive(false);
  handler.rewardPanel = &reward;
  list.SetActive(false);
  return {handler, links};
}

}  // namespace content
