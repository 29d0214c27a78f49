#pragma once
// Thanks the player once their vote has been sent.
#include "game/core/ui/UIWindow.h"

namespace bonebox {

class IUIService;

class UIThanksForVotingWindow : public UIWindow {
 public:
  void Construct(IUIService* uiService) { _uiService = uiService; }
  void CloseWindowButtonClicked(UIButton* uiButton) override;

  template <class L>
  static void DeclareFields(L& f) {
    UIWindow::DeclareFields(f);
  }

 private:
  IUIService* _uiService = nullptr;
};

}  // namespace bonebox
