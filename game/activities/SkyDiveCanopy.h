#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Cloth;
class LineRenderer;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace game {

class ParachuteController;

// Draws the parachute's cloth: each frame the canopy's mesh follows the cloth's particles,
// arched across its span (the cells of a ram-air canopy hold it curved), both faces shown; and
// the lines from the canopy's edges down to the robot's shoulders while the robot hangs under
// it.
class SkyDiveCanopy : public engine::Component {
 public:
  struct Line {
    engine::Handle<engine::LineRenderer> line;
    int column = 0;  ///< the cloth column it is sewn to
    int row = 0;     ///< and the row
    engine::Handle<engine::SceneObject> anchor;  ///< where it ends on the robot
  };

  float arch = 1.6f;  ///< metres the span's tips hang below its middle
  std::vector<Line> lines;

  void OnCreate() override;
  void OnLateFrame() override;

 private:
  void Rebuild(const engine::Cloth& cloth, engine::MeshRenderer& renderer);
  void DrawLines(const engine::Cloth& cloth, bool shown);

  float shownArch_ = -1.0f;  // eases flat once the chute is let go
  engine::Handle<engine::Cloth> cloth_;
  engine::Handle<engine::MeshRenderer> renderer_;
  engine::Handle<ParachuteController> chute_;  // the lines show while the robot hangs under it
};

}  // namespace game
