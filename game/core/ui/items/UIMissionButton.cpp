/*
 * Paints a mission button from the mission's state: name and locks first, then the completed or
 * reward mark, and last the highlight is reset. Completed and Uncompleted each set both marks, so
 * whichever ran last decides alone which one shows.
 */
#include "game/core/ui/items/UIMissionButton.h"

#include "engine/serialization/Registration.h"
#include "game/core/catalogue/LocationEntity.h"
#include "game/core/ui/items/ItemViews.h"

namespace bonebox {

void UIMissionButton::Init(MissionLocationEntity* missionLocationEntity) {
  _missionLocationEntity = missionLocationEntity;
  if (!missionLocationEntity) return;
  const std::string name = items::UpperCase(missionLocationEntity->SceneName);
  items::SetText(_levelName, name);
  items::SetText(_levelName1, name);
  // Every state but Locked counts as open, so a completed mission shows the open locks together
  // with the completed mark.
  const bool locked = missionLocationEntity->State() == LocationState::Locked;
  items::SetShown(_lockerOpened, !locked);
  items::SetShown(_lockerOpened1, !locked);
  items::SetShown(_lockerClosed, locked);
  items::SetShown(_lockerClosed1, locked);
  if (missionLocationEntity->State() == LocationState::Completed) Completed();
  else Uncompleted();
  Unhighlight();
}

void UIMissionButton::Completed() {
  items::SetShown(_reward, false);
  items::SetShown(_completed, true);
}

void UIMissionButton::Uncompleted() {
  items::SetShown(_reward, true);
  items::SetShown(_completed, false);
}

ENGINE_REGISTER_COMPONENT(UIMissionButton, "bonebox.UIMissionButton")

}  // namespace bonebox
