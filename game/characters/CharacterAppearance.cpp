/*
 * Keeps one list of skins and activates or deactivates it as a whole. The list holds plain
 * pointers that are not deleted here, so each skin must stay alive while its kit is set: the next
 * switch, Show or Hide calls into it.
 */
#include "game/characters/CharacterAppearance.h"

#include "engine/serialization/Registration.h"
#include "game/characters/Skin.h"

namespace bonebox {

void CharacterAppearance::SetSkinsKit(const std::vector<Skin*>& skins) {
  for (Skin* skin : _curentSkins) skin->Deactivate();
  _curentSkins = skins;
  for (Skin* skin : _curentSkins) skin->Activate();
}

std::vector<Skin*> CharacterAppearance::GetSkinsByMaterial(PaintMaterialType paintMaterialType) const {
  std::vector<Skin*> matching;
  for (Skin* skin : _curentSkins)
    if (skin->PaintMaterialType() == paintMaterialType) matching.push_back(skin);
  return matching;
}

void CharacterAppearance::Show() {
  // Hide leaves the list intact, so this brings the same kit back.
  for (Skin* skin : _curentSkins) skin->Activate();
}

void CharacterAppearance::Hide() {
  for (Skin* skin : _curentSkins) skin->Deactivate();
}

ENGINE_REGISTER_TYPE(CharacterAppearance, "bonebox.CharacterAppearance", ::engine::Component, IInteractive<IInteractable>)

}  // namespace bonebox
