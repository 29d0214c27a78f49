#pragma once
// The wardrobe's grid: a button per visible skin in catalogue order (the applied one marked with
// its dot), opening on the skin the player wears (else the first skin that can be selected; a
// skin in development is never selected); an apply button for unlocked skins and an
// unlock button ("n/price") for locked skins with an unlock record, paid one rewarded ad a step.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "game/core/catalogue/CatalogueEnums.h"
#include "game/core/ui/ButtonBindings.h"
#include "game/core/ui/UIButton.h"

namespace bonebox {

class CharacterSkin;
class IAdvertisingService;
class IAnalyticsService;
class IPersistanceDataService;
class IStaticDataService;
class IUIService;
class SalableEntity;
class UIFactory;
class UIWardrobeCharacterSkinButton;

class UIWardrobeSkinsGrid : public engine::Component {
 public:
  void Construct(IStaticDataService* staticDataService, IPersistanceDataService* persistanceDataService,
                 UIFactory* uiFactory, IUIService* uiService, IAnalyticsService* analyticsService,
                 IAdvertisingService* advertisingService);

  engine::Task<void> Init();
  void Dispose();
  void OnDestroy() override { Dispose(); }

  void SkinButtonClicked(UIWardrobeCharacterSkinButton* button);
  void SetCurrentSelectedButton(UIWardrobeCharacterSkinButton* button);
  void SwitchActionButtonState(CharacterSkin* skin);
  void ApplyUnlockButton(SalableEntity* salableEntity);
  void ApplySelectedSkin();
  void TryUnlockEntity(CharacterSkin* skin);
  // One rewarded ad paid on `skin`'s unlock record; at its price the skin is unlocked and applied.
  engine::Task<void> ApplyAdsReward(CharacterSkin* skin, SalableEntity* record);
  void SetCurrentApplyedSkinState(UIWardrobeCharacterSkinButton* button, bool state);

  const std::vector<engine::Handle<UIWardrobeCharacterSkinButton>>& Buttons() const {
    return _uiWardrobeCharacterSkinButtons;
  }
  UIWardrobeCharacterSkinButton* CurentSelectedButton() const { return _curentSelectedButton.Get(); }

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_buttonsRoot", &UIWardrobeSkinsGrid::_buttonsRoot);
    f.Field("_applyButton", &UIWardrobeSkinsGrid::_applyButton);
    f.Field("_unlockButton", &UIWardrobeSkinsGrid::_unlockButton);
    f.Field("_unlockCount", &UIWardrobeSkinsGrid::_unlockCount);
  }

 private:
  SalableEntity* UnlockRecordOf(const CharacterSkin& skin) const;
  static bool IsSelectable(const UIWardrobeCharacterSkinButton* button);
  // The worn skin's button, else the first selectable one; none when every skin is in development.
  UIWardrobeCharacterSkinButton* OpeningSelection(SkinID applied) const;

  engine::Handle<engine::Transform> _buttonsRoot;
  engine::Handle<UIButton> _applyButton;
  engine::Handle<UIButton> _unlockButton;
  engine::Handle<engine::Text> _unlockCount;
  IStaticDataService* _staticDataService = nullptr;
  IPersistanceDataService* _persistanceDataService = nullptr;
  UIFactory* _uiFactory = nullptr;
  IUIService* _uiService = nullptr;
  IAnalyticsService* _analyticsService = nullptr;
  IAdvertisingService* _advertisingService = nullptr;
  std::vector<engine::Handle<UIWardrobeCharacterSkinButton>> _uiWardrobeCharacterSkinButtons;
  std::vector<engine::SubscriptionToken> _buttonTokens;
  engine::Handle<UIWardrobeCharacterSkinButton> _curentSelectedButton;
  ButtonBindings _actionButtons;
};

}  // namespace bonebox
