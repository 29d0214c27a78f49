#pragma once
// The data-collection consent window: a short notice, an accept button, links to the privacy
// policy and the terms, and a close button ("Not now") that leaves the decision open. The window
// only shows the choice; whoever opened it listens to its buttons.
#include "engine/core/Handle.h"
#include "game/core/ui/UIButton.h"
#include "game/core/ui/UIWindow.h"

namespace bonebox {

class IUIService;

class UIConsentWindow : public UIWindow {
 public:
  void Construct(IUIService* uiService) { _uiService = uiService; }

  UIButton* acceptButton() const { return _acceptButton.Get(); }
  UIButton* privacyButton() const { return _privacyButton.Get(); }
  UIButton* termsButton() const { return _termsButton.Get(); }

  void CloseWindowButtonClicked(UIButton* uiButton) override;

  template <class L>
  static void DeclareFields(L& f) {
    UIWindow::DeclareFields(f);
    f.Field("_acceptButton", &UIConsentWindow::_acceptButton);
    f.Field("_privacyButton", &UIConsentWindow::_privacyButton);
    f.Field("_termsButton", &UIConsentWindow::_termsButton);
  }

 private:
  engine::Handle<UIButton> _acceptButton;
  engine::Handle<UIButton> _privacyButton;
  engine::Handle<UIButton> _termsButton;
  IUIService* _uiService = nullptr;
};

}  // namespace bonebox
