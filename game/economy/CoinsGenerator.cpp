/*
 * Spawns a burst of coins one at a time, as a timed sequence on this component. Each pass makes an
 * inactive copy of the coin template, places it, gives its MoveCoins a target and only then shows
 * it, because activation starts the flight. The static handle lets other components ask for a
 * burst without searching the scene.
 */
#include "game/economy/CoinsGenerator.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/economy/MoveCoins.h"

namespace game {

engine::Handle<CoinsGenerator> CoinsGenerator::instance;

void CoinsGenerator::OnCreate() {
  if (!instance) instance = this;
}

void CoinsGenerator::OnSceneStart() {
  if (!instance) instance = this;
}

void CoinsGenerator::Add() {
  // A hidden counter (the HUD away during the intro) has nowhere to show coins.
  if (IsActiveAndEnabled()) StartSequence(InstentiateCoins());
}

engine::Sequence CoinsGenerator::InstentiateCoins() {
  for (int i = 0; i < kCoinsPerBurst; ++i) {
    engine::ObjectTemplates::SpawnOptions options;
    if (engine::SceneObject* p = parent.Get()) options.parent = &p->GetTransform();
    options.inactive = true;  // its flight starts when it is shown, with its target set
    engine::SceneObject& spawned = engine::Spawn(coin.name, options);
    // With a centre of (100, 40) and the default half-width 5, x falls between 95 and 105 and y
    // between 35 and 45.
    const float x = engine::Random::Range(startingPosition.x - randomDifference, startingPosition.x + randomDifference);
    const float y = engine::Random::Range(startingPosition.y - randomDifference, startingPosition.y + randomDifference);
    spawned.GetTransform().SetLocalPosition(engine::Vector3(x, y, 0.0f));
    if (auto* move = spawned.GetComponent<MoveCoins>()) move->target = endingPosition;
    tempCoins = &spawned;
    spawned.SetActive(true);
    if (engine::AudioSource* audio = audioSource.Get()) audio->PlayOneShot(coinClip);
    co_await engine::WaitSeconds{waitInGenerate};
  }
}

}  // namespace game
