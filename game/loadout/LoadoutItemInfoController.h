#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/ObjectTemplates.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace tarsk::kestrel {

class LoadoutItemInfoOverrideController;
struct LoadoutItemRef;
class LoadoutManager;
class StatsInstance;

// An information panel of the loadout menu: a label, a description, an icon and statistic
// rows, refreshed whenever the loadout changes. The vehicle and module panels say what they
// show; this base only clears the rows and shows the panel.
class LoadoutItemInfoController : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> UIHandle;  ///< the panel's root
  engine::Handle<LoadoutManager> loadoutManager;
  std::vector<engine::Handle<LoadoutItemInfoOverrideController>> overrideControllers;  ///< those below, on creation
  engine::Handle<engine::Text> labelText, descriptionText;
  engine::Handle<engine::Image> iconImage;
  engine::TemplateRef statsInstanceTemplate;
  std::vector<engine::Handle<StatsInstance>> statsInstances;  ///< rows made so far, reused
  engine::Handle<engine::SceneObject> statsInstanceParent;

  engine::Text* LabelText() const { return labelText.Get(); }
  engine::Text* DescriptionText() const { return descriptionText.Get(); }
  engine::Image* IconImage() const { return iconImage.Get(); }
  /// The rows shown now, in order.
  std::vector<StatsInstance*> ShownStats() const;

  void OnCreate() override;

  virtual void Show();
  virtual void Hide();
  virtual void UpdateInfo();
  /// The first hidden row, shown again, or a new row.
  virtual StatsInstance* GetStatsInstance();
  virtual void ClearStatsInstances();
  virtual void SetLabel(const std::string& label);
  virtual void SetDescription(const std::string& description);
  virtual void SetIcon(const std::string& sprite);

 protected:
  /// Offers the item to each override in turn; true when one of them filled the panel.
  bool OfferToOverrides(const LoadoutItemRef& item);
};

}  // namespace tarsk::kestrel
