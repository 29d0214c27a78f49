/*
 * Lists the character skins as buttons, lets the player apply an unlocked one, and pays for locked
 * ones with rewarded ads. Init builds the buttons and chooses the first selection;
 * SetCurrentSelectedButton then leads to the choice between the apply and unlock buttons. Applying
 * saves the skin id and moves the applied mark. Unlocking finds the skin's sale record, shows an
 * ad and pays a step, with ApplyAdsReward refreshing the grid if it still exists. Dispose drops
 * the buttons and their bindings.
 */
#include "game/meta/wardrobe/UIWardrobeSkinsGrid.h"

#include <string>

#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/core/catalogue/CharacterSkin.h"
#include "game/core/catalogue/IStaticDataService.h"
#include "game/core/catalogue/SalableEntity.h"
#include "game/core/services/IPersistanceDataService.h"
#include "game/core/ui/IUIService.h"
#include "game/core/ui/UIFactory.h"
#include "game/core/ui/items/ItemViews.h"
#include "game/core/ui/items/UIWardrobeCharacterSkinButton.h"
#include "game/meta/ads/UIFailedToLoadAdsWindow.h"
#include "game/meta/shop/UIItemPurshasedWindow.h"
#include "game/meta/shop/UnlockStep.h"
#include "game/telemetry/ads/IAdvertisingService.h"
#include "game/telemetry/analytics/IAnalyticsService.h"

namespace bonebox {

void UIWardrobeSkinsGrid::Construct(IStaticDataService* staticDataService,
                                    IPersistanceDataService* persistanceDataService, UIFactory* uiFactory,
                                    IUIService* uiService, IAnalyticsService* analyticsService,
                                    IAdvertisingService* advertisingService) {
  _staticDataService = staticDataService;
  _persistanceDataService = persistanceDataService;
  _uiFactory = uiFactory;
  _uiService = uiService;
  _analyticsService = analyticsService;
  _advertisingService = advertisingService;
}

engine::Task<void> UIWardrobeSkinsGrid::Init() {
  co_await engine::OwnedBy(this);  // the buttons load across frames: stop if the grid goes
  if (!_staticDataService || !_uiFactory || !_persistanceDataService) co_return;
  const SkinID applied = _persistanceDataService->GetSelectedPlayerSkin();
  engine::Transform* parent = _buttonsRoot.Get() ? _buttonsRoot.Get() : &transform();
  try {
    for (CharacterSkin* skin : _staticDataService->GetAllCharacterSkins()) {
      if (!skin || skin->Status() == EntityStatus::Hidden) continue;
      UIWardrobeCharacterSkinButton* button = co_await _uiFactory->CreateWardroveCharacterSkinButton(skin, parent);
      button->gameObject().SetName("Skin " + skin->ResourceName());  // pressed by name in scripted sessions
      // The token and its button are stored in the same pass, since Dispose pairs the two vectors
      // by index.
      _buttonTokens.push_back(button->ButtonClicked.Subscribe(
          [this](UIButton* clicked) { SkinButtonClicked(static_cast<UIWardrobeCharacterSkinButton*>(clicked)); }));
      button->Unhighlight();
      SetCurrentApplyedSkinState(button, skin->SkinID == applied);
      _uiWardrobeCharacterSkinButtons.emplace_back(button);
    }
  } catch (const std::exception& e) {
    engine::log::Error(std::string("[WARDROBE] The skin buttons could not be built: ") + e.what());
  }
  // With no buttons there is nothing to act on, so the action buttons stay unbound.
  if (_uiWardrobeCharacterSkinButtons.empty()) co_return;
  if (UIWardrobeCharacterSkinButton* opening = OpeningSelection(applied)) {
    SetCurrentSelectedButton(opening);
  } else {
    // Reached when no listed skin can be selected, for example when all are in development.
    items::SetShown(_applyButton, false);
    items::SetShown(_unlockButton, false);
  }
  _actionButtons.Bind(_applyButton, [this] { ApplySelectedSkin(); });
  _actionButtons.Bind(_unlockButton, [this] {
    if (UIWardrobeCharacterSkinButton* selected = _curentSelectedButton.Get()) TryUnlockEntity(selected->SkinEntity());
  });
}

// Clicks are unsubscribed before the lists are cleared, because the tokens are matched to buttons
// by index. A button already destroyed is skipped.
void UIWardrobeSkinsGrid::Dispose() {
  for (size_t i = 0; i < _buttonTokens.size() && i < _uiWardrobeCharacterSkinButtons.size(); ++i)
    if (UIWardrobeCharacterSkinButton* button = _uiWardrobeCharacterSkinButtons[i].Get())
      button->ButtonClicked.Unsubscribe(_buttonTokens[i]);
  _buttonTokens.clear();
  _uiWardrobeCharacterSkinButtons.clear();
  _actionButtons.UnbindAll();
}

void UIWardrobeSkinsGrid::SkinButtonClicked(UIWardrobeCharacterSkinButton* button) { SetCurrentSelectedButton(button); }

// Locked skins pass, since they can be unlocked; null buttons and buttons without a skin fail.
bool UIWardrobeSkinsGrid::IsSelectable(const UIWardrobeCharacterSkinButton* button) {
  const CharacterSkin* skin = button ? button->SkinEntity() : nullptr;
  return skin && skin->Status() != EntityStatus::InDevelopment;
}

// Prefers the applied skin and falls back to the first selectable one in list order. With the
// first in development, the second locked and the third applied, it returns the third; with no
// applied match, the second.
UIWardrobeCharacterSkinButton* UIWardrobeSkinsGrid::OpeningSelection(SkinID applied) const {
  UIWardrobeCharacterSkinButton* firstSelectable = nullptr;
  for (const auto& handle : _uiWardrobeCharacterSkinButtons) {
    UIWardrobeCharacterSkinButton* button = handle.Get();
    if (!IsSelectable(button)) continue;
    if (button->SkinEntity()->SkinID == applied) return button;
    if (!firstSelectable) firstSelectable = button;
  }
  return firstSelectable;
}

void UIWardrobeSkinsGrid::SetCurrentSelectedButton(UIWardrobeCharacterSkinButton* button) {
  // A skin still in development ("SOON") has nothing to do: it is shown, never selected.
  if (!IsSelectable(button)) return;
  // Unhighlight comes before Highlight so that choosing the same button again leaves it lit.
  if (UIWardrobeCharacterSkinButton* previous = _curentSelectedButton.Get()) previous->Unhighlight();
  _curentSelectedButton = button;
  button->Highlight();
  button->Init();  // its lock marks follow the latest status
  SwitchActionButtonState(button->SkinEntity());
}

// Matches by resource ID and returns the first record found, or null when the skin has none or
// there is no static data service.
SalableEntity* UIWardrobeSkinsGrid::UnlockRecordOf(const CharacterSkin& skin) const {
  if (!_staticDataService) return nullptr;
  for (SalableEntity* salable : _staticDataService->GetAllSalableEntities()) {
    const ResourceEntity* thing = salable ? salable->GetSalableResourceEntity() : nullptr;
    if (thing && thing->ID() == skin.ID()) return salable;
  }
  return nullptr;
}

void UIWardrobeSkinsGrid::SwitchActionButtonState(CharacterSkin* skin) {
  if (!skin) return;
  switch (skin->Status()) {
    case EntityStatus::Unlocked:
      items::SetShown(_applyButton, true);
      items::SetShown(_unlockButton, false);
      break;
    case EntityStatus::Locked:
      items::SetShown(_applyButton, false);
      items::SetShown(_unlockButton, false);
      // Both buttons are hidden first, and the unlock button returns only if there is a record to
      // pay into; a locked skin without one offers no action.
      if (SalableEntity* record = UnlockRecordOf(*skin)) ApplyUnlockButton(record);
      break;
    case EntityStatus::InDevelopment:  // never selected
    case EntityStatus::Hidden: break;  // never listed
  }
}

void UIWardrobeSkinsGrid::ApplyUnlockButton(SalableEntity* salableEntity) {
  // Progress over price: a state of 2 with a price of 5 reads "2/5".
  items::SetText(_unlockCount, std::to_string(salableEntity->CurentState()) + "/" + std::to_string(salableEntity->Price));
  items::SetShown(_unlockButton, true);
}

void UIWardrobeSkinsGrid::ApplySelectedSkin() {
  UIWardrobeCharacterSkinButton* selected = _curentSelectedButton.Get();
  CharacterSkin* skin = selected ? selected->SkinEntity() : nullptr;
  if (!skin || !_persistanceDataService) return;
  _persistanceDataService->SaveSelectedPlayerSkin(skin->SkinID);
  // Every live button is visited, so the mark leaves the old skin as the new one gets it.
  for (const auto& handle : _uiWardrobeCharacterSkinButtons)
    if (UIWardrobeCharacterSkinButton* button = handle.Get()) SetCurrentApplyedSkinState(button, button == selected);
}

void UIWardrobeSkinsGrid::TryUnlockEntity(CharacterSkin* skin) {
  if (!skin || !_advertisingService) return;
  SalableEntity* record = UnlockRecordOf(*skin);
  // Checked before the ad, so none is shown when there is nothing left to pay.
  if (!record || record->Purchased()) return;
  // The step paid is the skin's the ad was asked for, even when the wardrobe has closed before
  // the outcome arrives: a watched ad is never lost.
  engine::Handle<UIWardrobeSkinsGrid> self(this);
  // Copied out of the grid because the callbacks may run after it is gone and could not read its
  // members then.
  IUIService* ui = _uiService;
  IPersistanceDataService* persistance = _persistanceDataService;
  IAnalyticsService* analytics = _analyticsService;
  _advertisingService->ShowRewardAds(
      [self, skin, record, ui, persistance, analytics] {
        if (UIWardrobeSkinsGrid* live = self.Get()) {
          live->ApplyAdsReward(skin, record);
          return;
        }
        // The grid is gone: pay, save and announce without touching any button. The skin is saved
        // as selected only when this step completes the unlock.
        if (PayUnlockStep(*record, persistance, analytics)) {
          engine::log::Info("[WARDROBE] Unlocked \"" + skin->ResourceName() + "\"");
          if (persistance) persistance->SaveSelectedPlayerSkin(skin->SkinID);
          if (ui) ui->OpenWindow<UIItemPurshasedWindow>(record);
        }
      },
      [ui] {
        if (ui) ui->OpenWindow<UIFailedToLoadAdsWindow>();
      });
}

engine::Task<void> UIWardrobeSkinsGrid::ApplyAdsReward(CharacterSkin* skin, SalableEntity* record) {
  co_await engine::OwnedBy(this);
  const bool unlocked = PayUnlockStep(*record, _persistanceDataService, _analyticsService);
  if (unlocked) engine::log::Info("[WARDROBE] Unlocked \"" + skin->ResourceName() + "\"");
  UIWardrobeCharacterSkinButton* selected = _curentSelectedButton.Get();
  if (unlocked) {
    // The player may have selected another skin during the ad. ApplySelectedSkin works on the
    // selection, so it is used only when that is still the unlocked skin; otherwise the id is
    // saved directly.
    if (selected && selected->SkinEntity() == skin) {
      ApplySelectedSkin();
    } else if (_persistanceDataService) {
      _persistanceDataService->SaveSelectedPlayerSkin(skin->SkinID);
    }
    if (_uiService) co_await _uiService->OpenWindow<UIItemPurshasedWindow>(record);
  }
  // Runs after a step that did not unlock as well, so the count and the shown action are
  // refreshed. The selection is read again because it may have changed while the notice was
  // opening.
  if (UIWardrobeCharacterSkinButton* still = _curentSelectedButton.Get()) {
    SetCurrentSelectedButton(still);
    SwitchActionButtonState(still->SkinEntity());
  }
}

void UIWardrobeSkinsGrid::SetCurrentApplyedSkinState(UIWardrobeCharacterSkinButton* button, bool state) {
  if (button) button->SetApplyedState(state);
}

ENGINE_REGISTER_COMPONENT(UIWardrobeSkinsGrid, "bonebox.UIWardrobeSkinsGrid")

}  // namespace bonebox
