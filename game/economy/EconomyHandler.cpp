/*
 * Keeps a float coin balance in the persistent store and grants a delayed bonus on top of it.
 * OnCreate shows the stored balance and schedules the exposed method "ad", which adds the bonus
 * and asks the CoinsGenerator for a burst. The balance is read from the store for each change, so
 * this component holds no copy that could go stale.
 */
#include "game/economy/EconomyHandler.h"

#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/store/PersistentStore.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinsGenerator.h"

namespace game {

engine::Handle<EconomyHandler> EconomyHandler::instance;
engine::Handle<EconomyHandler> EconomyHandler::_localInstance;

namespace {
constexpr double kBonusDelay = 2.0;
constexpr float kBonus = 100.0f;

engine::PersistentStore& Store() { return engine::PersistentStore::Current(); }
}  // namespace

EconomyHandler::EconomyHandler() {
  // The name must match the one OnCreate passes to Invoke, or the bonus does not arrive.
  ExposeMethod("ad", [this] { AddCoins(kBonus); });
}

// With several handlers loaded this may find a different one from `instance`, which follows
// activation.
EconomyHandler* EconomyHandler::Instance() {
  _localInstance = engine::FindObjectOfType<EconomyHandler>();
  return _localInstance.Get();
}

void EconomyHandler::ResetForTests() {
  instance.Reset();
  _localInstance.Reset();
}

void EconomyHandler::OnCreate() {
  ShowBalance(Store().GetFloat(kTotalCoins, 0.0f));
  Invoke("ad", kBonusDelay);
}

void EconomyHandler::OnActivate() { instance = this; }

void EconomyHandler::ShowBalance(float balance) {
  if (engine::Text* text = totalCoins.Get()) text->SetText(engine::FormatFloat(balance));
}

void EconomyHandler::AddCoins(float ToBeAdded) {
  Coins = ToBeAdded;
  Store().SetFloat(kTotalCoins, Store().GetFloat(kTotalCoins, 0.0f) + ToBeAdded);
  if (CoinsGenerator* generator = CoinsGenerator::instance.Get()) generator->Add();
}

bool EconomyHandler::RemoveCoins(float ToBeRemoved) {
  // Worked out before anything is written: 100 less 101 gives -1, and the store keeps its 100.
  const float rest = Store().GetFloat(kTotalCoins, 0.0f) - ToBeRemoved;
  // A NaN charge compares false and is refused like a shortfall.
  if (!(rest >= 0.0f)) {
    engine::Log::Info("not enough money");
    return false;
  }
  Store().SetFloat(kTotalCoins, rest);
  ShowBalance(rest);
  return true;
}

void EconomyHandler::Cross() { Owner().SetActive(false); }
void EconomyHandler::Reward() { Owner().SetActive(false); }

}  // namespace game
