#pragma once
// Tells the player that an exported save now lies in the folder they chose; its only button
// closes it.
#include "game/core/ui/UIWindow.h"

namespace bonebox {

class IUIService;

class UIFileCopiedWindow : public UIWindow {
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
