#pragma once
// The community vote between two vehicles: it reads both counters (the loading window shows
// meanwhile), shows each one's share with a bar and a percentage, and then lets the player vote
// for either after a rewarded ad. A counter that cannot be read closes the window and shows why;
// a failed ad shows the failed-ad notice and counts nothing. One vote per watched ad.
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"
#include "game/core/ui/ButtonBindings.h"
#include "game/core/ui/UIButton.h"
#include "game/core/ui/UIWindow.h"

namespace bonebox {

class IAdvertisingService;
class IAnalyticsService;
class IUIService;
class IVotingService;

class UIVotingWindow : public UIWindow {
 public:
  static constexpr const char* kCamaro = "Camaro";
  static constexpr const char* kAventador = "Aventador";

  void Construct(IUIService* uiService, IVotingService* votingService, IAdvertisingService* advertisingService,
                 IAnalyticsService* analyticsService);

  engine::Task<void> Open(const WindowParameters& parameters) override;
  void Close() override;
  void CloseWindowButtonClicked(UIButton* uiButton) override;

  // Completes when both counters are shown (or the window gave up on them).
  engine::Task<void> Initialized() const { return _initialization; }
  void Vote(const std::string& key);

  template <class L>
  static void DeclareFields(L& f) {
    UIWindow::DeclareFields(f);
    f.Field("_camaroVoteButton", &UIVotingWindow::_camaroVoteButton);
    f.Field("_aventadorVoteButton", &UIVotingWindow::_aventadorVoteButton);
    f.Field("_camaroSlider", &UIVotingWindow::_camaroSlider);
    f.Field("_aventadorSlider", &UIVotingWindow::_aventadorSlider);
    f.Field("_camaroText", &UIVotingWindow::_camaroText);
    f.Field("_aventadorText", &UIVotingWindow::_aventadorText);
  }

 private:
  engine::Task<void> Initialize();
  // False (the window closed, the failure shown) when the counter could not be read.
  engine::Task<bool> ShowFailure(const std::string& reason);

  engine::Handle<UIButton> _camaroVoteButton;
  engine::Handle<UIButton> _aventadorVoteButton;
  engine::Handle<engine::Slider> _camaroSlider;
  engine::Handle<engine::Slider> _aventadorSlider;
  engine::Handle<engine::Text> _camaroText;
  engine::Handle<engine::Text> _aventadorText;
  IUIService* _uiService = nullptr;
  IVotingService* _votingService = nullptr;
  IAdvertisingService* _advertisingService = nullptr;
  IAnalyticsService* _analyticsService = nullptr;
  engine::Task<void> _initialization = engine::Task<void>::Completed();
  ButtonBindings _buttons;
};

}  // namespace bonebox
