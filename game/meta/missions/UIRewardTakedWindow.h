#pragma once
// Presents a catalogue reward: its picture and its name. TAKE plays the reward sound and asks for
// a rewarded ad with no follow-up; then TAKE goes and CLOSE shows in its place. The window grants
// nothing itself. Opened with Reward records as its parameters (the last one shows); without any
// it keeps the picture and name of its template.
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "game/core/ui/ButtonBindings.h"
#include "game/core/ui/UIWindow.h"

namespace bonebox {

class IAdvertisingService;
class IUIService;

class UIRewardTakedWindow : public UIWindow {
 public:
  void Construct(IUIService* uiService, IAdvertisingService* advertisingService);

  engine::Task<void> Open(const WindowParameters& parameters) override;
  void Close() override;
  void CloseWindowButtonClicked(UIButton* uiButton) override;
  void OnTakeButtonClicked(UIButton* uiButton = nullptr);
  void OnCloseButtonClicked(UIButton* uiButton = nullptr);

  template <class L>
  static void DeclareFields(L& f) {
    UIWindow::DeclareFields(f);
    f.Field("_takeButton", &UIRewardTakedWindow::_takeButton);
    f.Field("_closeButton", &UIRewardTakedWindow::_closeButton);
    f.Field("_rewardImage", &UIRewardTakedWindow::_rewardImage);
    f.Field("_rewardName", &UIRewardTakedWindow::_rewardName);
    f.Field("_rewardTakedSource", &UIRewardTakedWindow::_rewardTakedSource);
  }

 private:
  engine::Handle<UIButton> _takeButton;
  engine::Handle<UIButton> _closeButton;
  engine::Handle<engine::Image> _rewardImage;
  engine::Handle<engine::Text> _rewardName;
  engine::Handle<engine::AudioSource> _rewardTakedSource;
  IUIService* _uiService = nullptr;
  IAdvertisingService* _advertisingService = nullptr;
  // The take button is bound apart: it is let go after its one press.
  ButtonBindings _take;
  ButtonBindings _close;
};

}  // namespace bonebox
