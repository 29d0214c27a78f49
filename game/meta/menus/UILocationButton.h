#pragma once
// A location button of the main menu: shows the location's upper-case scene name with its locked
// and in-development marks, and asks the locations service to load it when pressed (unlocked
// locations only).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/ui/Graphic.h"
#include "game/core/ui/UIButton.h"

namespace bonebox {

class UIFactory;

class LocationEntity;
class LocationsService;

class UILocationButton : public engine::Component {
 public:
  void Construct(LocationsService* locationsService) { _locationsService = locationsService; }
  // Binds the location and shows it.
  void Init(LocationEntity* location);
  LocationEntity* Location() const { return _location; }
  // True when pressing it loads the location.
  bool CanLoad() const;

  void OnEnable() override;
  void OnDisable() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_button", &UILocationButton::_button);
    f.Field("_label", &UILocationButton::_label);
  }

 private:
  void Pressed(UIButton*);

  engine::Handle<UIButton> _button;
  engine::Handle<engine::Text> _label;
  LocationEntity* _location = nullptr;
  LocationsService* _locationsService = nullptr;
  engine::SubscriptionToken _clicked;
};

// The item from its template under `parent`, handed its data (see UIFactory::CreateListItem).
engine::Task<UILocationButton*> CreateSandboxLocationButton(UIFactory& factory, LocationEntity* location,
                                                            engine::Transform* parent);

}  // namespace bonebox
