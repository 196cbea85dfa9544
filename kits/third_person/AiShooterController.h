#pragma once
#include "kits/third_person/AiHitController.h"

namespace kits {

// The kit's AI shooter: an armed character the AI drives. It takes hits as every AI
// character does.
class AiShooterController : public AiHitController {};

}  // namespace kits
