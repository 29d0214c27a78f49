#pragma once
// Tells the player the vote could not be read, with the reason in upper case.
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "game/core/ui/UIWindow.h"

namespace bonebox {

class IUIService;

class UIVotingLoadFailedWindow : public UIWindow {
 public:
  void Construct(IUIService* uiService) { _uiService = uiService; }

  // The first parameter, a string, is the reason.
  engine::Task<void> Open(const WindowParameters& parameters) override;
  void CloseWindowButtonClicked(UIButton* uiButton) override;

  template <class L>
  static void DeclareFields(L& f) {
    UIWindow::DeclareFields(f);
    f.Field("_getVotesDailedReason", &UIVotingLoadFailedWindow::_getVotesDailedReason);
  }

 private:
  engine::Handle<engine::Text> _getVotesDailedReason;
  IUIService* _uiService = nullptr;
};

}  // namespace bonebox
