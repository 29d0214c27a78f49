/*
 * Fills one grid item from a location and creates such items through the UI factory, which runs
 * Init on the new item.
 */
#include "game/meta/menus/UILocationButton.h"

#include "engine/core/GameObject.h"
#include "engine/serialization/Registration.h"
#include "game/core/catalogue/LocationEntity.h"
#include "game/core/catalogue/Reward.h"
#include "game/core/ui/UIFactory.h"
#include "game/core/ui/items/ItemViews.h"

namespace bonebox {

void UILocationButton::Init(LocationEntity* location) {
  _location = location;
  // With a null location only the pointer is cleared: the name, the picture and the stored ID stay
  // as they were.
  if (!location) return;
  // Named after its location, so that a script or a tester finds it among the others.
  gameObject().SetName("Location " + location->SceneName);
  if (engine::Image* picture = _locationImage.Get()) picture->SetSprite(location->Icon);
  items::SetText(_locationName, items::UpperCase(location->SceneName));
  items::SetShown(_lockedObjects, location->State() == LocationState::Locked);
  items::SetShown(_inDevelompentRoot, location->State() == LocationState::InDevelopment);
  _locationID = location->ID();
  // Other kinds of location give a null cast and keep the template's colour, as does a mission
  // with no reward or with a completed one.
  if (auto* mission = dynamic_cast<MissionLocationEntity*>(location)) {
    const Reward* reward = mission->GetReward();
    if (reward && !reward->IsCompleted())
      if (engine::Image* locked = _lockedImage.Get()) locked->SetColor(kRewardTint);
  }
}

ENGINE_REGISTER_COMPONENT(UILocationButton, "bonebox.UILocationButton")

engine::Task<UILocationButton*> CreateSandboxLocationButton(UIFactory& factory, LocationEntity* location,
                                                            engine::Transform* parent) {
  // The pointer is captured by value, so the callback does not depend on this call's frame, but
  // the location must still exist when the callback runs.
  return factory.CreateListItem<UILocationButton>(parent, [location](UILocationButton& item) { item.Init(location); });
}

}  // namespace bonebox
