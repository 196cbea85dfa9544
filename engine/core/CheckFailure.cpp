#include "engine/core/CheckFailure.h"

namespace engine {

void Fail(const std::string& what) { throw CheckFailure(what); }

}  // namespace engine
