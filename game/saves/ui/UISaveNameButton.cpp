#include "game/saves/ui/UISaveNameButton.h"

#include "game/core/ui/items/ItemViews.h"

namespace bonebox {

void UISaveNameButton::Init(const LocationSaveFile& save) {
  _save = save;
  items::SetTexts(_saveNameFields, save.SaveName());
}

}  // namespace bonebox
