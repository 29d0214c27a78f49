#pragma once
// The skin kits a character template holds, by skin ID, and the switch between them. Skin IDs
// reach it from the catalogue, the preferences, saves and shared maps, so an ID without a kit
// keeps the current look and says so in the log; it never adds an empty kit.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/characters/CharacterAppearance.h"
#include "game/characters/Skin.h"
#include "game/core/catalogue/CatalogueEnums.h"

namespace bonebox {

struct SkinKit {
  SkinID ID = SkinID::Dummy;
  std::vector<engine::Handle<Skin>> Skins;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("ID", &SkinKit::ID);
    f.Field("Skins", &SkinKit::Skins);
  }
};

class ChangeSkin : public engine::Component {
 public:
  // False, with the look unchanged, when the template holds no kit for `id`.
  bool SetSkinByNumber(SkinID id);
  bool HasKit(SkinID id) const { return FindKit(id) != nullptr; }
  const std::vector<SkinKit>& Kits() const { return _skins; }
  CharacterAppearance* Appearance() const { return _characterAppearance.Get(); }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_characterAppearance", &ChangeSkin::_characterAppearance);
    f.Field("_skins", &ChangeSkin::_skins);
  }

 private:
  const SkinKit* FindKit(SkinID id) const;

  engine::Handle<CharacterAppearance> _characterAppearance;
  std::vector<SkinKit> _skins;
};

}  // namespace bonebox
