#include "game/combat/AIContoller.h"

namespace game {

engine::Handle<AIContoller> AIContoller::manager;

}  // namespace game
