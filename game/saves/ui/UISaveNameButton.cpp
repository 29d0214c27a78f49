#include "game/saves/ui/UISaveNameButton.h"

#include "engine/core/GameObject.h"
#include "game/core/ui/items/ItemViews.h"

namespace bonebox {

void UISaveNameButton::Init(const LocationSaveFile& save) {
  _save = save;
  items::SetTexts(_saveNameFields, save.SaveName());
  // Named after its save, so that a list's buttons can be told apart (a session script clicks one).
  gameObject().SetName("Save " + save.SaveName());
}

}  // namespace bonebox
