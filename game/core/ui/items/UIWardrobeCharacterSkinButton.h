#pragma once
// A skin of the wardrobe grid: the skin's icon and upper-case name, with the lock objects shown
// while the skin is locked and the development mark while it is in development (so a skin that
// offers no action says why). The factory stores the skin, then calls Init.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "game/core/ui/UIHighlightedButton.h"

namespace bonebox {

class CharacterSkin;

class UIWardrobeCharacterSkinButton : public UIHighlightedButton {
 public:
  void SetSkinEntity(CharacterSkin* characterSkin) { _skinEntity = characterSkin; }
  CharacterSkin* SkinEntity() const { return _skinEntity; }
  void Init();
  // Shows or hides the dot that marks the applied skin.
  void SetApplyedState(bool state);

  template <class L>
  static void DeclareFields(L& f) {
    UIHighlightedButton::DeclareFields(f);
    f.Field("_avatar", &UIWardrobeCharacterSkinButton::_avatar);
    f.Field("_name", &UIWardrobeCharacterSkinButton::_name);
    f.Field("_lockerObjects", &UIWardrobeCharacterSkinButton::_lockerObjects);
    f.Field("_applyedDot", &UIWardrobeCharacterSkinButton::_applyedDot);
    f.Field("_inDevelop", &UIWardrobeCharacterSkinButton::_inDevelop);
  }

 private:
  engine::Handle<engine::Image> _avatar;
  engine::Handle<engine::Text> _name;
  std::vector<engine::Handle<engine::GameObject>> _lockerObjects;
  engine::Handle<engine::GameObject> _applyedDot;
  engine::Handle<engine::GameObject> _inDevelop;
  CharacterSkin* _skinEntity = nullptr;
};

}  // namespace bonebox
