#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/PrimitiveMesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {

class Material;
class MeshRenderer;
class Renderer;
class SceneObject;

// Plays one model turning into another: each piece flies from its place in the first layout to
// its place in the second over the morph's length, turning and lifting on the way, and takes
// the second's material half way through its flight. Pieces with no partner grow from or
// shrink to nothing. Starts over each time the object is shown. Pieces come in variants (one
// per look of the first model, say); only the chosen variant's group is shown.
class PartMorph : public Component {
 public:
  struct Pose {
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 scale{1.0f};
  };
  struct Piece {
    Handle<SceneObject> object;  ///< a child of its variant's group
    Handle<MeshRenderer> drawn;  ///< its renderer (found when added)
    Pose from, to;
    float start = 0.0f, end = 1.0f;  ///< its flight, as parts of the morph's length
    Vector3 lift{0.0f};              ///< the extra offset half way through the flight
    float spinDegrees = 0.0f;        ///< the extra turn about Y half way through
    std::shared_ptr<Material> fromMaterial, toMaterial;  ///< none: keeps what it has
    // Painted pieces take the paint the models wear when the morph plays (skins change it).
    bool fromPainted = false, toPainted = false;
    // A shape cannot bend into another: the piece changes shape where it is smallest in flight.
    bool swapsMesh = false;
    PrimitiveMesh fromMesh = PrimitiveMesh::Box, toMesh = PrimitiveMesh::Box;
  };

  float seconds = 0.8f;

  // A group of pieces, shown while it is the chosen variant.
  void AddVariant(int key, SceneObject& group);
  void AddPiece(int key, Piece piece);
  // The parts whose materials are the two models' paint.
  void SetPaint(int key, Renderer* from, Renderer* to);
  // Shows the variant of that key (the first one when there is none of it).
  void SetVariant(int key);
  int Variant() const { return variant_; }
  // How far the morph has played, 0 to 1.
  float Progress() const;
  std::size_t PieceCount(int key) const;

  // Poses every piece of the chosen variant at morph progress t (0 to 1).
  void PoseAt(float t);

  void OnActivate() override;
  void OnLateFrame() override;

 private:
  struct Group {
    int key;
    Handle<SceneObject> group;
    std::vector<Piece> pieces;
    Handle<Renderer> fromPaint, toPaint;
  };
  Group* Find(int key);
  Group* Chosen();

  std::vector<Group> variants_;
  int variant_ = 0;
  float time_ = 0.0f;
};

}  // namespace engine
