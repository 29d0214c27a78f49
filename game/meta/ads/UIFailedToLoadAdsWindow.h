#pragma once
// The notice shown when a rewarded ad cannot be played or is not watched to its end; its text is
// on its template and its close button closes it.
#include "game/core/ui/UIWindow.h"

namespace bonebox {

class IUIService;

class UIFailedToLoadAdsWindow : public UIWindow {
 public:
  void Construct(IUIService* uiService) { _uiService = uiService; }
  void CloseWindowButtonClicked(UIButton* uiButton) override;

 private:
  IUIService* _uiService = nullptr;
};

}  // namespace bonebox
