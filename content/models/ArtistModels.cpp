/*
 * Swaps the parts of a model built in code for those of a model file, if a folder is set and holds
 * a fitting file. The folder's library and the list of refused names live in one shared object. A
 * replacement first checks every needed name against the file and changes the model after that, so
 * each refusal leaves the built-in model whole.
 */
#include "content/models/ArtistModels.h"

#include <algorithm>
#include <memory>
#include <set>

#include "content/models/MatchPaint.h"
#include "content/models/ModelKit.h"
#include "engine/animation/JointRig.h"
#include "engine/assets/ModelImport.h"
#include "engine/assets/ModelLibrary.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace content {

namespace {

struct Shelf {
  // Null means that the lookup is off.
  std::unique_ptr<engine::ModelLibrary> library;
  std::set<std::string, std::less<>> refused;  // reported once each
};

Shelf& TheShelf() {
  // Created at the first call and shared by both public methods from then on.
  static Shelf shelf;
  return shelf;
}

// The first needed name the model lacks, or empty.
std::string MissingNode(const engine::GltfModel& model, const std::vector<std::string>& needed) {
  std::set<std::string_view> names;
  for (const auto& node : model.Nodes()) names.insert(node.name);
  for (const std::string& n : needed) {
    if (names.count(n) == 0) return n;
  }
  return {};
}

}  // namespace

void ArtistModels::UseFolder(const std::string& folder) {
  Shelf& shelf = TheShelf();
  // A new folder may hold other files under the same names, so refusals are forgotten and can be
  // logged again.
  shelf.refused.clear();
  shelf.library = folder.empty() ? nullptr : std::make_unique<engine::ModelLibrary>(folder);
}

bool ArtistModels::Replace(std::string_view name, engine::SceneObject& root, std::size_t builtFrom,
                           const std::vector<std::string>& alsoNeeded) {
  Shelf& shelf = TheShelf();
  if (!shelf.library) return false;
  const std::shared_ptr<const engine::GltfModel> model = shelf.library->Find(name);
  if (!model) return false;
  auto* rig = root.GetComponent<engine::JointRig>();
  // A root without a rig has no joints to satisfy; then just the caller's extra names are
  // required.
  std::vector<std::string> needed = rig != nullptr ? rig->JointNames() : std::vector<std::string>{};
  needed.insert(needed.end(), alsoNeeded.begin(), alsoNeeded.end());
  if (const std::string missing = MissingNode(*model, needed); !missing.empty()) {
    // The insertion succeeds the first time a name is refused, which limits the log to one line
    // per name and folder.
    if (shelf.refused.emplace(name).second) {
      engine::Log::Error("model file for " + engine::Log::Quoted(name) + " has no part " + engine::Log::Quoted(missing) +
                         "; the built-in model is used");
    }
    return false;
  }
  // The parts built in code leave the model now, so lookups by name find the file's alone.
  const auto& children = root.GetTransform().Children();
  // A copy, because detaching parts changes the list of children being walked. The start is
  // clamped, so a count beyond the end gives an empty range; children older than the built parts
  // are kept.
  std::vector<engine::Transform*> builtIn(children.begin() + static_cast<std::ptrdiff_t>(std::min(builtFrom, children.size())),
                                          children.end());
  for (engine::Transform* part : builtIn) {
    part->SetParent(nullptr, false);
    part->Owner().SetActive(false);
    engine::Destroy(&part->Owner());
  }
  engine::ModelImport::BuildInto(*model, root);
  if (rig != nullptr) {
    // Points each existing joint at the file's node while the motions stay in the rig. The
    // unchecked lookup relies on the name check above having found every joint in the file.
    for (const std::string& joint : rig->JointNames()) rig->AddJoint(joint, *ModelKit::FindPart(root, joint));
  }
  if (auto* paint = root.GetComponent<MatchPaint>()) {
    paint->lead = nullptr;  // the file's materials are its paint
    paint->followers.clear();
  }
  return true;
}

}  // namespace content
