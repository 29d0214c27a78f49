/*
 * Looks up a character's skin kit by ID and hands its skins to the appearance, then activates
 * their objects.
 */
#include "game/characters/ChangeSkin.h"

#include <string>

#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

// If two kits share an ID, the first one wins.
const SkinKit* ChangeSkin::FindKit(SkinID id) const {
  for (const SkinKit& kit : _skins)
    if (kit.ID == id) return &kit;
  return nullptr;
}

bool ChangeSkin::SetSkinByNumber(SkinID id) {
  const SkinKit* kit = FindKit(id);
  CharacterAppearance* appearance = _characterAppearance.Get();
  if (!kit || !appearance) {
    engine::log::Warning("[SKINS] No skin kit for skin " + std::to_string(static_cast<int>(id)) +
                         " on this character: it keeps its current look");
    return false;
  }
  std::vector<Skin*> skins;
  skins.reserve(kit->Skins.size());
  // Handles that resolve to null are dropped, so the list may be shorter than the kit but holds no
  // null pointers.
  for (const engine::Handle<Skin>& skin : kit->Skins)
    if (Skin* part = skin.Get()) skins.push_back(part);
  appearance->SetSkinsKit(skins);
  for (Skin* skin : skins) skin->gameObject().SetActive(true);
  return true;
}

ENGINE_REGISTER_COMPONENT(ChangeSkin, "bonebox.ChangeSkin")

}  // namespace bonebox
