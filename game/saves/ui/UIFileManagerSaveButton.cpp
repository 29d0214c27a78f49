/*
 * Registers the save button and creates one through the factory's list item call.
 */
#include "game/saves/ui/UIFileManagerSaveButton.h"

#include "engine/serialization/Registration.h"
#include "game/core/ui/UIFactory.h"

namespace bonebox {

ENGINE_REGISTER_COMPONENT(UIFileManagerSaveButton, "bonebox.UIFileManagerSaveButton")

engine::Task<UIFileManagerSaveButton*> CreateFileManagerSaveButton(UIFactory& factory, const LocationSaveFile& locationSaveFile,
                                                                   engine::Transform* parent) {
  // The lambda captures a copy of the save, so the set-up does not depend on the caller's
  // reference staying valid.
  return factory.CreateListItem<UIFileManagerSaveButton>(parent, [locationSaveFile](UIFileManagerSaveButton& item) { item.Init(locationSaveFile); });
}

}  // namespace bonebox
