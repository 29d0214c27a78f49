/*
 * Shows the stored skin's icon, name and status marks; the applied dot is separate and changes
 * only through SetApplyedState. Without a stored skin, Init returns at once.
 */
#include "game/core/ui/items/UIWardrobeCharacterSkinButton.h"

#include "engine/serialization/Registration.h"
#include "game/core/catalogue/CharacterSkin.h"
#include "game/core/ui/items/ItemViews.h"

namespace bonebox {

void UIWardrobeCharacterSkinButton::Init() {
  if (!_skinEntity) return;
  if (engine::Image* avatar = _avatar.Get()) avatar->SetSprite(_skinEntity->UIIcon());
  items::SetText(_name, items::UpperCase(_skinEntity->ResourceName()));
  const EntityStatus status = _skinEntity->Status();
  if (status == EntityStatus::Hidden) return;  // left as the template has them
  // Both marks are set either way, so an unlocked skin turns off a lock or development mark left
  // by an earlier Init.
  items::SetShown(_lockerObjects, status == EntityStatus::Locked);
  items::SetShown(_inDevelop, status == EntityStatus::InDevelopment);
}

void UIWardrobeCharacterSkinButton::SetApplyedState(bool state) { items::SetShown(_applyedDot, state); }

ENGINE_REGISTER_COMPONENT(UIWardrobeCharacterSkinButton, "bonebox.UIWardrobeCharacterSkinButton")

}  // namespace bonebox
