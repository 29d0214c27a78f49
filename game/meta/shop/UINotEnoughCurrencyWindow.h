#pragma once
// Shown when the economy refuses a spend: one button trades a rewarded ad for 100 coins, the
// other leads to the tasks, which pay coins too.
#include "engine/core/Handle.h"
#include "game/core/ui/ButtonBindings.h"
#include "game/core/ui/UIWindow.h"

namespace bonebox {

class IAdvertisingService;
class IEconomicService;
class IUIService;

class UINotEnoughCurrencyWindow : public UIWindow {
 public:
  static constexpr int kAdCoins = 100;

  void Construct(IUIService* uiService, IEconomicService* economicService, IAdvertisingService* advertisingService);
  engine::Task<void> Open(const WindowParameters& parameters) override;
  void Close() override;
  void CloseWindowButtonClicked(UIButton* uiButton) override;

  void ShopButtonClicked();
  engine::Task<void> MissionButtonClicked();

  template <class L>
  static void DeclareFields(L& f) {
    UIWindow::DeclareFields(f);
    f.Field("_goToShopButton", &UINotEnoughCurrencyWindow::_goToShopButton);
    f.Field("_goToMissionsButton", &UINotEnoughCurrencyWindow::_goToMissionsButton);
  }

 private:
  engine::Handle<UIButton> _goToShopButton;
  engine::Handle<UIButton> _goToMissionsButton;
  IUIService* _uiService = nullptr;
  IEconomicService* _economicService = nullptr;
  IAdvertisingService* _advertisingService = nullptr;
  ButtonBindings _buttons;
};

}  // namespace bonebox
