#pragma once
// The thank-you window of the main menu's support-the-developer button. It opens before the ad is
// shown and whatever the ad's outcome: supporting grants nothing, so there is nothing to lose. Each
// opening reports "dev_supported" once.
#include "game/core/ui/UIWindow.h"

namespace bonebox {

class IAnalyticsService;
class IUIService;

class UIThanksForSupportDev : public UIWindow {
 public:
  void Construct(IUIService* uiService, IAnalyticsService* analyticsService) {
    _uiService = uiService;
    _analyticsService = analyticsService;
  }

  engine::Task<void> Open(const WindowParameters& parameters) override;
  void CloseWindowButtonClicked(UIButton* uiButton) override;

  template <class L>
  static void DeclareFields(L& f) {
    UIWindow::DeclareFields(f);
  }

 private:
  IUIService* _uiService = nullptr;
  IAnalyticsService* _analyticsService = nullptr;
};

}  // namespace bonebox
