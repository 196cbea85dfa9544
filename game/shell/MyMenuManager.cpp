/*
 * Runs a small start screen that seeds a default kill count, stores the number the player types
 * and loads the main menu scene on request.
 */
#include "game/shell/MyMenuManager.h"

#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/scene/Runtime.h"
#include "engine/store/PersistentStore.h"
#include "game/shell/PrefKeys.h"

namespace game {

MyMenuManager::MyMenuManager() {
  ExposeMethod("SetNoOfKills", [this] { SetNoOfKills(); });
  ExposeMethod("StartGame", [this] { StartGame(); });
}

void MyMenuManager::OnCreate() {
  engine::PersistentStore& store = engine::PersistentStore::Current();
  // Written only when the key is missing, so a count saved in an earlier session isn't reset to
  // 10.
  if (!store.HasKey(PrefKeys::NoOfKills)) store.SetInt(PrefKeys::NoOfKills, 10);
}

// Trimming only moves the view's ends, so nothing is copied. " 12 " reaches ParseInt as "12",
// while blanks between digits stay in; text of blanks alone arrives empty.
std::optional<int> MyMenuManager::ParseWholeNumber(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return engine::ParseInt(text);
}

void MyMenuManager::SetNoOfKills() {
  const std::string& text = inputField->GetText();
  std::optional<int> kills = ParseWholeNumber(text);
  if (!kills) {
    // Typed by the player: escaped, so it cannot forge or break log lines.
    engine::Log::Warning("Input string was not in a correct format: " + engine::Log::Quoted(text));
    return;
  }
  engine::Log::Info(engine::FormatInt(*kills));
  engine::PersistentStore::Current().SetInt(PrefKeys::NoOfKills, *kills);
}

void MyMenuManager::StartGame() { engine::Runtime::Current().Scenes().Load(kMainMenuScene); }

}  // namespace game
