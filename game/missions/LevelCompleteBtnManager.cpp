/*
 * Picks one of two button panels by whether a key is already in the persistent store.
 */
#include "game/missions/LevelCompleteBtnManager.h"

#include "engine/scene/SceneObject.h"
#include "engine/store/PersistentStore.h"

namespace game {

namespace {

void Show(const engine::Handle<engine::SceneObject>& o, bool shown) {
  if (engine::SceneObject* object = o.Get()) object->SetActive(shown);
}

}  // namespace

void LevelCompleteBtnManager::OnActivate() {
  engine::PersistentStore* store = engine::PersistentStore::Find();
  // Without a store this is false, so the common set shows.
  const bool first = store != nullptr && !store->HasKey(kFirstSessionKey);
  // Written at once, so the next activation already finds the key.
  if (first) store->SetInt(kFirstSessionKey, 1);
  Show(firstSessionBtnPanel, first);
  Show(commonBtnPanel, !first);
}

}  // namespace game
