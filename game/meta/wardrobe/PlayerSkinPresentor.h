#pragma once
// The menu character: a character template stood at this object, wearing the skin the player
// applied in the wardrobe, and changing at once when another is applied. A skin is a kit of the
// template's own skin parts, so showing one is switching the character's kit.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/core/catalogue/CatalogueEnums.h"

namespace bonebox {

class ChangeSkin;
class IPersistanceDataService;

class PlayerSkinPresentor : public engine::Component {
 public:
  void Construct(IPersistanceDataService* persistanceDataService) { _persistanceDataService = persistanceDataService; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // Hides the look of `id` when it is the one shown.
  void DisableSkin(SkinID id);
  // Shows `id` and remembers it, even when the character has no kit for it (then nothing changes).
  void ApplySkinByID(SkinID id);
  SkinID CurentSkinID() const { return _curentSkinID; }

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("character", &PlayerSkinPresentor::character);
  }

  std::string character = "Entities/Characters/HumanoidCharacter";

 private:
  void PersistanceDataChanged();

  IPersistanceDataService* _persistanceDataService = nullptr;
  engine::Handle<ChangeSkin> _skins;
  SkinID _curentSkinID = SkinID::Dummy;
  engine::ScopedSubscription<> _changed;
};

}  // namespace bonebox
