#pragma once
// The in-game review prompt: "Enjoying the game?" with one button per star and a close button
// ("Not now"). Picking a star or closing ends the prompt; either way the prompt counts as shown,
// as a store's review prompt does (it never tells the game whether or how the player rated).
#include <vector>

#include "engine/core/Handle.h"
#include "game/core/ui/UIButton.h"
#include "game/core/ui/UIWindow.h"

namespace bonebox {

class IUIService;

class UIReviewWindow : public UIWindow {
 public:
  void Construct(IUIService* uiService) { _uiService = uiService; }

  engine::Task<void> Open(const WindowParameters& parameters) override;
  void Close() override;
  void CloseWindowButtonClicked(UIButton* uiButton) override;
  // What the star buttons do: the first star is 1.
  void StarClicked(int stars);

  // The stars the player picked in this window; 0 while none.
  int rating() const { return _rating; }
  const std::vector<engine::Handle<UIButton>>& starButtons() const { return _starButtons; }

  template <class L>
  static void DeclareFields(L& f) {
    UIWindow::DeclareFields(f);
    f.Field("_starButtons", &UIReviewWindow::_starButtons);
  }

 private:
  std::vector<engine::Handle<UIButton>> _starButtons;
  std::vector<engine::SubscriptionToken> _starClicked;
  IUIService* _uiService = nullptr;
  int _rating = 0;
};

}  // namespace bonebox
