#pragma once

namespace engine {
class SceneObject;
}  // namespace engine

namespace game {
class MainManager;
}  // namespace game

namespace content {

// The city's fighting arenas. The kung-fu stick waits on its stand on the main avenue's west
// pavement, south of the start: stepping onto it offers the stick for a video, and the robot then fights with the
// HUD's kung-fu buttons (Stick, Roll stick, Punch, Kick, Slide, Exit kung-fu) in place of its
// powers. The squid fight fills the crossing at the avenue's south end: inside its glowing border the city's
// enemy robots give way to squids and squid robots, replaced 3 s after each kill, and the
// robot fights in kung-fu mode until it walks out.
class CityArenas {
 public:
  // After the forms, the HUD, the spawner and the vehicle pickups' panels are built.
  static void Build(engine::SceneObject& world, game::MainManager& main);
};

}  // namespace content
