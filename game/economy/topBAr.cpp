#include "game/economy/topBAr.h"

#include "engine/core/NumberFormat.h"
#include "engine/store/PersistentStore.h"
#include "engine/ui/Text.h"
#include "game/shell/PrefKeys.h"

namespace game {

void topBAr::OnFrame() {
  engine::Text* text = totalCash.Get();
  if (text == nullptr) return;
  const std::string shown = engine::FormatInt(engine::PersistentStore::Current().GetInt(PrefKeys::CashEarned, 0));
  // Only a change is written, so the text's change log stays quiet between payouts.
  if (text->GetText() != shown) text->SetText(shown);
}

}  // namespace game
