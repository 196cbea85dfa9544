#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Text;
}  // namespace engine

namespace game {

// The older coin counter: a float balance of its own ("TotalCoins"), shown in one text when
// the scene makes it. Each scene that has one grants 100 of it 2 s after the scene is made,
// with a coin burst; nothing else reads that balance.
class EconomyHandler : public engine::Component {
 public:
  static constexpr const char* kTotalCoins = "TotalCoins";

  engine::Handle<engine::Text> totalCoins;  ///< configured
  float Coins = 0.0f;                       ///< the amount added last

  // The last one activated.
  static engine::Handle<EconomyHandler> instance;
  // Looks through the loaded scenes on every call (nullptr when there is none).
  static EconomyHandler* Instance();
  static void ResetForTests();

  EconomyHandler();

  // Adds to the float balance and starts the coin burst; the text is left as it is.
  void AddCoins(float ToBeAdded);
  // Charges the float balance when it suffices (down to exactly 0); false, and nothing
  // written, otherwise.
  bool RemoveCoins(float ToBeRemoved);
  void Cross();
  void Reward();

  void OnCreate() override;
  void OnActivate() override;

 private:
  void ShowBalance(float balance);
  static engine::Handle<EconomyHandler> _localInstance;
};

}  // namespace game
