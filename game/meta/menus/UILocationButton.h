#pragma once
// One location of the location selection's grid: its picture, its upper-case name, the locked
// mark for a locked location and the in-development mark for one in development. A mission
// location whose reward is still to win tints its locked picture gold. Pressing it only selects
// it: the list that built it listens to its clicks.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/ui/Graphic.h"
#include "game/core/ui/UIHighlightedButton.h"

namespace bonebox {

class UIFactory;
class LocationEntity;

class UILocationButton : public UIHighlightedButton {
 public:
  // The gold of a reward still to win.
  static constexpr engine::Color kRewardTint{1.0f, 0.9f, 0.0f, 1.0f};

  // Binds the location and shows it.
  void Init(LocationEntity* location);
  LocationEntity* Location() const { return _location; }
  const std::string& SceneID() const { return _locationID; }

  template <class L>
  static void DeclareFields(L& f) {
    UIHighlightedButton::DeclareFields(f);
    f.Field("_locationImage", &UILocationButton::_locationImage);
    f.Field("_locationName", &UILocationButton::_locationName);
    f.Field("_lockedObjects", &UILocationButton::_lockedObjects);
    f.Field("_lockedImage", &UILocationButton::_lockedImage);
    f.Field("_inDevelompentRoot", &UILocationButton::_inDevelompentRoot);
  }

 private:
  engine::Handle<engine::Image> _locationImage;
  engine::Handle<engine::Text> _locationName;
  std::vector<engine::Handle<engine::GameObject>> _lockedObjects;
  engine::Handle<engine::Image> _lockedImage;
  engine::Handle<engine::GameObject> _inDevelompentRoot;
  LocationEntity* _location = nullptr;
  std::string _locationID;
};

// The item from its template under `parent`, handed its data (see UIFactory::CreateListItem).
engine::Task<UILocationButton*> CreateSandboxLocationButton(UIFactory& factory, LocationEntity* location,
                                                            engine::Transform* parent);

}  // namespace bonebox
