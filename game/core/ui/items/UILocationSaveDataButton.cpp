#include "game/core/ui/items/UILocationSaveDataButton.h"

#include "engine/serialization/Registration.h"
#include "game/core/ui/items/ItemViews.h"

namespace bonebox {

void UILocationSaveDataButton::Init(const LocationSaveFile& locationSave) {
  _locationSave = CopySaveFile(locationSave);
  items::SetTexts(_saveNameFields, SaveNameOf(locationSave));
}

ENGINE_REGISTER_COMPONENT(UILocationSaveDataButton, "bonebox.UILocationSaveDataButton")

}  // namespace bonebox
