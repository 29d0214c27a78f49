#pragma once
// The look a character shows now: one kit of skin parts at a time. Switching kits hides every
// part of the old kit before the new one is shown, so parts shared by both end up shown in the
// new kit's materials. Stopping or disposing the entity hides the current kit.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "game/entities/interactive/EntityCapabilities.h"
#include "game/entities/interactive/IInteractable.h"

namespace bonebox {

class CharacterAppearance : public engine::Component, public IInteractive<IInteractable>, public IAppearance {
 public:
  std::string_view Name() const override { return "CHARACTER APPEARANCE"; }
  IInteractable* Interactable() const override { return _interactable; }
  void StopInteract() override { Hide(); }
  void Init(IInteractable* interactable) override { _interactable = interactable; }
  void Dispose() override { Hide(); }

  const std::vector<Skin*>& CurentSkins() const override { return _curentSkins; }
  void SetSkinsKit(const std::vector<Skin*>& skins) override;
  std::vector<Skin*> GetSkinsByMaterial(PaintMaterialType paintMaterialType) const override;
  void Show() override;
  void Hide() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
  }

 private:
  IInteractable* _interactable = nullptr;
  std::vector<Skin*> _curentSkins;
};

}  // namespace bonebox
