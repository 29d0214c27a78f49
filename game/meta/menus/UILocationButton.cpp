#include "game/meta/menus/UILocationButton.h"

#include "engine/serialization/Registration.h"
#include "game/core/catalogue/LocationEntity.h"
#include "game/core/locations/LocationsService.h"
#include "game/core/ui/UIFactory.h"
#include "game/core/ui/items/ItemViews.h"

namespace bonebox {

void UILocationButton::Init(LocationEntity* location) {
  _location = location;
  engine::Text* label = _label.Get();
  if (!label || !location) return;
  std::string text = items::UpperCase(location->SceneName);
  if (location->State() == LocationState::Locked) text += " (LOCKED)";
  else if (location->State() == LocationState::InDevelopment) text += " (IN DEVELOPMENT)";
  label->SetText(text);
}

// In development counts as playable: it is how the shipped records mark the work-in-progress maps.
bool UILocationButton::CanLoad() const {
  return _location && _location->State() != LocationState::Locked && _location->State() != LocationState::Hidden;
}

void UILocationButton::OnEnable() {
  if (UIButton* button = _button.Get()) _clicked = button->ButtonClicked.Subscribe([this](UIButton* b) { Pressed(b); });
}

void UILocationButton::OnDisable() {
  if (UIButton* button = _button.Get()) button->ButtonClicked.Unsubscribe(_clicked);
  _clicked = {};
}

void UILocationButton::Pressed(UIButton*) {
  if (!CanLoad() || !_locationsService) return;
  _locationsService->LoadSandboxLocationByID(_location->ID());
}

ENGINE_REGISTER_COMPONENT(UILocationButton, "bonebox.UILocationButton")

engine::Task<UILocationButton*> CreateSandboxLocationButton(UIFactory& factory, LocationEntity* location,
                                                            engine::Transform* parent) {
  return factory.CreateListItem<UILocationButton>(parent, [location](UILocationButton& item) { item.Init(location); });
}

}  // namespace bonebox
