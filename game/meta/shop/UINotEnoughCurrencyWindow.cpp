/*
 * Offers two ways on from a refused spend and closes itself after either is taken. The buttons are
 * bound on opening and released on closing, and both handlers copy the service pointers they need
 * before the window goes away. The ad's outcome comes back through two callbacks, one crediting
 * the coins and one reporting the failure.
 */
#include "game/meta/shop/UINotEnoughCurrencyWindow.h"

#include "engine/serialization/Registration.h"
#include "game/core/services/IEconomicService.h"
#include "game/core/ui/IUIService.h"
#include "game/meta/ads/UIFailedToLoadAdsWindow.h"
#include "game/meta/shop/UICoinsPurshasedWindow.h"
#include "game/meta/tasks/UITasksWindow.h"
#include "game/telemetry/ads/IAdvertisingService.h"

namespace bonebox {

void UINotEnoughCurrencyWindow::Construct(IUIService* uiService, IEconomicService* economicService,
                                          IAdvertisingService* advertisingService) {
  _uiService = uiService;
  _economicService = economicService;
  _advertisingService = advertisingService;
}

engine::Task<void> UINotEnoughCurrencyWindow::Open(const WindowParameters& parameters) {
  // Tested before the base class opens the window, so a repeated Open on an open window adds no
  // second binding.
  if (!IsOpen()) {
    _buttons.Bind(_goToShopButton, [this] { ShopButtonClicked(); });
    _buttons.Bind(_goToMissionsButton, [this] { MissionButtonClicked(); });
  }
  return UIWindow::Open(parameters);
}

void UINotEnoughCurrencyWindow::Close() {
  _buttons.UnbindAll();
  UIWindow::Close();
}

void UINotEnoughCurrencyWindow::CloseWindowButtonClicked(UIButton*) {
  _uiService->CloseWindow<UINotEnoughCurrencyWindow>();
}

void UINotEnoughCurrencyWindow::ShopButtonClicked() {
  // The outcome arrives once this window is gone: the actions hold the services only.
  IUIService* ui = _uiService;
  IEconomicService* economy = _economicService;
  if (_advertisingService)
    _advertisingService->ShowRewardAds(
        [ui, economy] {
          // The coins are credited before the notice opens, so the balance already includes them
          // when it appears.
          if (economy) economy->AddPlayerCurrency(PlayerCurrencyType::Soft, kAdCoins);
          ui->OpenWindow<UICoinsPurshasedWindow>(kAdCoins, false);
        },
        [ui] { ui->OpenWindow<UIFailedToLoadAdsWindow>(); });
  ui->CloseWindow<UINotEnoughCurrencyWindow>();
}

engine::Task<void> UINotEnoughCurrencyWindow::MissionButtonClicked() {
  IUIService* ui = _uiService;
  // This window closes only after the OpenWindow task has completed. The local pointer lives in
  // the coroutine frame, so the line after the wait does not read a member.
  co_await ui->OpenWindow<UITasksWindow>();
  ui->CloseWindow<UINotEnoughCurrencyWindow>();
}

ENGINE_REGISTER_COMPONENT(UINotEnoughCurrencyWindow, "bonebox.UINotEnoughCurrencyWindow")

}  // namespace bonebox
