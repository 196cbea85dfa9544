#pragma once
#include "kits/third_person/AiHitController.h"

namespace kits {

// The kit's AI melee fighter: a character the AI drives into fist range. It takes hits as every AI
// character does.
class AiMeleeController : public AiHitController {};

}  // namespace kits
