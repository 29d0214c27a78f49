#pragma once
// The sandbox HUD over the flat sandbox: the top bar (sandbox-mode, restart, clear location,
// slow motion, settings, no ads, pause menu), the actions bar and the tool tabs. Its sandbox-mode
// button opens the 2D catalogue window and hides the two bars until that window closes.
//
// The restart puts the player's character back at the object tagged "SpawnPoint": a living one
// is moved there, a dead one is replaced by a new player character wearing the Dummy skin (the
// stored skin choice is left as it is); a character under another's mind control hands the
// player back to the controlling one first. It does nothing without a bound character, without
// a spawn point (the character stays where it is), with the player or factory gone, and while
// an earlier restart is still creating the character.
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/di/Dependencies.h"
#include "game/core/ui/ButtonBindings.h"
#include "game/core/ui/UIHighlightedButton.h"
#include "game/core/ui/UIPanel.h"
#include "game/core/ui/UIWindow.h"
#include "game/sandbox/ui/UISandboxToolsPanel.h"

namespace bonebox {

class EntitiesFactory;
class IAdvertisingService;
class IPlayer;
class IUIService;

class UISandboxHUDWindow : public UIWindow {
 public:
  void Construct(IUIService* uiService, IAdvertisingService* advertisingService, engine::Optional<IPlayer> player,
                 engine::Optional<EntitiesFactory> entitiesFactory);

  engine::Task<void> Open(const WindowParameters& parameters) override;
  void Close() override;
  void CloseWindowButtonClicked(UIButton* uiButton) override;

  void SandboxModeButtonClicked(UIButton* uiButton);
  void SettingsButtonButtonClicked(UIButton* uiButton);
  void ExitToMainMenuButtonClicked(UIButton* uiButton);
  void ClearLocationButtonClicked(UIButton* uiButton);
  void RestartButtonClicked(UIButton* uiButton);
  void TimeSlowerButtonClicked(UIButton* uiButton);
  // Bound only when the template sets the button.
  void DisableAdsButtonClicked(UIButton* uiButton);

  // Completes when the sequence started by the last press has ended.
  engine::Task<void> SandboxModeOpened() const { return _sandboxMode; }
  engine::Task<void> RestartFinished() const { return _restart; }
  bool BarsShown() const;

  template <class L>
  static void DeclareFields(L& f) {
    UIWindow::DeclareFields(f);
    f.Field("_sandboxModeButton", &UISandboxHUDWindow::_sandboxModeButton);
    f.Field("_restartButton", &UISandboxHUDWindow::_restartButton);
    f.Field("_clearLocationButton", &UISandboxHUDWindow::_clearLocationButton);
    f.Field("_settingsButton", &UISandboxHUDWindow::_settingsButton);
    f.Field("_exitToMainMenuButton", &UISandboxHUDWindow::_exitToMainMenuButton);
    f.Field("_timeSlowerButton", &UISandboxHUDWindow::_timeSlowerButton);
    f.Field("_disableAdsButton", &UISandboxHUDWindow::_disableAdsButton);
    f.Field("_timerSlider", &UISandboxHUDWindow::_timerSlider);
    f.Field("_upPanel", &UISandboxHUDWindow::_upPanel);
    f.Field("_sandboxActionsPanel", &UISandboxHUDWindow::_sandboxActionsPanel);
    f.Field("_sandboxToolsPanel", &UISandboxHUDWindow::_sandboxToolsPanel);
  }

 private:
  engine::Task<void> OpenSandboxMode();
  void SandboxWindowClosed(UIWindow* window);
  static void ShowDisabledAdsUI(IUIService* ui);
  void SetBarsShown(bool shown);
  engine::Task<void> Restart();

  engine::Handle<UIButton> _sandboxModeButton;
  engine::Handle<UIButton> _restartButton;
  engine::Handle<UIButton> _clearLocationButton;
  engine::Handle<UIButton> _settingsButton;
  engine::Handle<UIButton> _exitToMainMenuButton;
  engine::Handle<UIHighlightedButton> _timeSlowerButton;
  engine::Handle<UIButton> _disableAdsButton;
  engine::Handle<engine::GameObject> _timerSlider;
  engine::Handle<UIPanel> _upPanel;
  engine::Handle<UIPanel> _sandboxActionsPanel;
  engine::Handle<UISandboxToolsPanel> _sandboxToolsPanel;

  IUIService* _uiService = nullptr;
  IAdvertisingService* _advertisingService = nullptr;
  IPlayer* _player = nullptr;
  EntitiesFactory* _entitiesFactory = nullptr;

  ButtonBindings _buttons;
  engine::Handle<UIWindow> _sandboxWindow;
  engine::SubscriptionToken _sandboxWindowClosed;
  engine::Task<void> _sandboxMode = engine::Task<void>::Completed();
  engine::Task<void> _restart = engine::Task<void>::Completed();
};

}  // namespace bonebox
