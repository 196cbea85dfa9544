/*
 * Exposes Quit by name and passes it to the runtime as a request.
 */
#include "game/shell/ApplicationQuit.h"

#include "engine/scene/Runtime.h"

namespace game {

ApplicationQuit::ApplicationQuit() { ExposeMethod("Quit", [this] { Quit(); }); }

void ApplicationQuit::Quit() { engine::Runtime::Current().RequestQuit(); }

}  // namespace game
