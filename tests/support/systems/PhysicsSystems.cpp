// Physics and navigation tests: the systems of the physics layer, in the standard order.
#include <memory>

#include "engine/navigation/NavMesh.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Runtime.h"
#include "tests/support/TestSystems.h"

namespace testing_support {

void RegisterTestSystems(engine::Runtime& runtime) {
  runtime.AddSystem(std::make_unique<engine::PhysicsWorld>());
  runtime.AddSystem(std::make_unique<engine::NavMesh>());
}

}  // namespace testing_support
