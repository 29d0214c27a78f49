/*
 * Builds one list button for a location save through the factory, which hands it the save.
 */
#include "game/saves/ui/UILocationSaveDataButton.h"

#include "engine/serialization/Registration.h"
#include "game/core/ui/UIFactory.h"

namespace bonebox {

ENGINE_REGISTER_COMPONENT(UILocationSaveDataButton, "bonebox.UILocationSaveDataButton")

engine::Task<UILocationSaveDataButton*> CreateLocationSaveDataButton(UIFactory& factory, const LocationSaveFile& locationSave,
                                                                     engine::Transform* parent) {
  // The save is captured by copy, as the factory may finish on a later frame.
  return factory.CreateListItem<UILocationSaveDataButton>(parent, [locationSave](UILocationSaveDataButton& item) { item.Init(locationSave); });
}

}  // namespace bonebox
