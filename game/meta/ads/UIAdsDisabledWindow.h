#pragma once
// How much of the ad-free period is left, counting down with the advertising service's reports
// ("20:0" right after the reward, "0:0" when it is over). Its close button closes it.
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "game/core/ui/UIWindow.h"

namespace bonebox {

class IAdvertisingService;
class IUIService;

class UIAdsDisabledWindow : public UIWindow {
 public:
  void Construct(IUIService* uiService, IAdvertisingService* advertisingService);

  engine::Task<void> Open(const WindowParameters& parameters) override;
  void Close() override;
  void CloseWindowButtonClicked(UIButton* uiButton) override;

  template <class L>
  static void DeclareFields(L& f) {
    UIWindow::DeclareFields(f);
    f.Field("_timer", &UIAdsDisabledWindow::_timer);
  }

 private:
  void ShowTime(int seconds);

  engine::Handle<engine::Text> _timer;
  IUIService* _uiService = nullptr;
  IAdvertisingService* _advertisingService = nullptr;
  engine::SubscriptionToken _timerChanged;
};

}  // namespace bonebox
