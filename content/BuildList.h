#pragma once

namespace engine {
class SceneManager;
}

namespace content {

// Registers every scene of the game under its build index and name.
void RegisterBuildList(engine::SceneManager& scenes);

}  // namespace content
