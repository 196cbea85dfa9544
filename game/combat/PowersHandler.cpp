#include "game/combat/PowersHandler.h"

namespace game {

engine::Handle<PowersHandler> PowersHandler::Instance;

}  // namespace game
