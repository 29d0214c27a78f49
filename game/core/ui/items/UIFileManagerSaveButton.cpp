#include "game/core/ui/items/UIFileManagerSaveButton.h"

#include "engine/serialization/Registration.h"
#include "game/core/ui/items/ItemViews.h"

namespace bonebox {

void UIFileManagerSaveButton::Init(const LocationSaveFile& locationSaveFile) {
  _locationSaveFile = CopySaveFile(locationSaveFile);
  items::SetTexts(_saveNameFields, SaveNameOf(locationSaveFile));
}

ENGINE_REGISTER_COMPONENT(UIFileManagerSaveButton, "bonebox.UIFileManagerSaveButton")

}  // namespace bonebox
