#include "game/core/ui/items/UIWardrobeCharacterSkinButton.h"

#include "engine/serialization/Registration.h"
#include "game/core/catalogue/CharacterSkin.h"
#include "game/core/ui/items/ItemViews.h"

namespace bonebox {

void UIWardrobeCharacterSkinButton::Init() {
  if (!_skinEntity) return;
  if (engine::Image* avatar = _avatar.Get()) avatar->SetSprite(_skinEntity->UIIcon());
  items::SetText(_name, items::UpperCase(_skinEntity->ResourceName()));
  switch (_skinEntity->Status()) {
    case EntityStatus::Locked:
      items::SetShown(_lockerObjects, true);
      items::SetShown(_inDevelop, false);
      break;
    case EntityStatus::Unlocked:
      items::SetShown(_lockerObjects, false);
      items::SetShown(_inDevelop, false);
      break;
    case EntityStatus::InDevelopment:
      items::SetShown(_lockerObjects, false);
      items::SetShown(_inDevelop, true);
      break;
    case EntityStatus::Hidden: break;  // left as the template has them
  }
}

void UIWardrobeCharacterSkinButton::SetApplyedState(bool state) { items::SetShown(_applyedDot, state); }

ENGINE_REGISTER_COMPONENT(UIWardrobeCharacterSkinButton, "bonebox.UIWardrobeCharacterSkinButton")

}  // namespace bonebox
