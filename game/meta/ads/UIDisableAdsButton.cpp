/*
 * Turns a button press into opening one of two windows, chosen by the state of the advertising
 * service. The press handler is attached only while the component is enabled.
 */
#include "game/meta/ads/UIDisableAdsButton.h"

#include "engine/serialization/Registration.h"
#include "game/core/ui/IUIService.h"
#include "game/meta/ads/UIAdsDisabledWindow.h"
#include "game/meta/ads/UIDisableAdsWindow.h"
#include "game/telemetry/ads/IAdvertisingService.h"

namespace bonebox {

void UIDisableAdsButton::Construct(IUIService* uiService, IAdvertisingService* advertisingService) {
  _uiService = uiService;
  _advertisingService = advertisingService;
}

void UIDisableAdsButton::OnEnable() {
  if (UIButton* button = uiButton.Get()) _clicked = button->ButtonClicked.Subscribe([this](UIButton*) { Clicked(); });
}

void UIDisableAdsButton::OnDisable() {
  // The button may already be gone, in which case there is nothing to unsubscribe from and only
  // the token is cleared.
  if (UIButton* button = uiButton.Get()) button->ButtonClicked.Unsubscribe(_clicked);
  _clicked = {};
}

void UIDisableAdsButton::Clicked() {
  if (!_uiService || !_advertisingService) return;
  // Asked at each press and not remembered, so a period that ran out since the last press leads to
  // the offer again.
  if (_advertisingService->AdsDisabled()) _uiService->OpenWindow<UIAdsDisabledWindow>();
  else _uiService->OpenWindow<UIDisableAdsWindow>();
}

ENGINE_REGISTER_COMPONENT(UIDisableAdsButton, "bonebox.UIDisableAdsButton")

}  // namespace bonebox
