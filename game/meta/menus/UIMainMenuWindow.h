#pragma once
// The main menu. Play opens the location selection over it; the game modes (sandbox or missions),
// the file manager, the workshop, the shop, the settings and the thanks for supporting the
// developer open over it too; the wardrobe
// replaces it until it closes. The voting banner is live while the menu is open, the version
// panel shows the application's version, and the developer button shows only in developer builds.
//
// The location selection, the game-mode window, the file manager and the workshop are built above
// this module, so they are opened by class name (WindowsByName): a build without one logs that and
// the menu stays as it is.
#include "engine/core/Handle.h"
#include "game/core/ui/ButtonBindings.h"
#include "game/core/ui/UIHighlightedButton.h"
#include "game/core/ui/UIPanel.h"
#include "game/core/ui/UIWindow.h"

namespace bonebox {

class ApplicationService;
class IAdvertisingService;
class IUIService;
class UIVotingBanner;

class UIMainMenuWindow : public UIWindow {
 public:
  static constexpr const char* kLocationSelectionWindow = "UISandboxSelectionWindow";
  static constexpr const char* kFileManagerWindow = "UIFileManagerWindow";
  static constexpr const char* kWorkshopWindow = "UIWorkshopWindow";
  static constexpr const char* kGameModeSelectionWindow = "UIGameModeSelectionWindow";

  void Construct(ApplicationService* applicationService, IUIService* uiService, IAdvertisingService* advertisingService);

  engine::Task<void> Open(const WindowParameters& parameters) override;
  void Close() override;
  // The menu stays while the player is in it.
  void CloseWindowButtonClicked(UIButton*) override {}

  void OnPlayButtonClicked();
  // The way into the missions: the game-mode window, whose missions button opens their selection.
  void OnGameModesButtonClicked();
  void OnFileManagerButtonClicked();
  engine::Task<void> OnAppearanceButtonClicked();
  void OnSettingsButtonClicked();
  void ShopButtonClicked();
  void WorkshopButtonClicked();
  void QuitButtonClicked();
  // The thank-you window first, then a rewarded ad that grants nothing whatever its outcome.
  void OnSupportDevButtonClicked();

  template <class L>
  static void DeclareFields(L& f) {
    UIWindow::DeclareFields(f);
    f.Field("_playButton", &UIMainMenuWindow::_playButton);
    f.Field("_gameModesButton", &UIMainMenuWindow::_gameModesButton);
    f.Field("_fileManagerButton", &UIMainMenuWindow::_fileManagerButton);
    f.Field("_wardrobeButton", &UIMainMenuWindow::_wardrobeButton);
    f.Field("_workshopButton", &UIMainMenuWindow::_workshopButton);
    f.Field("_shopButton", &UIMainMenuWindow::_shopButton);
    f.Field("_settingsButton", &UIMainMenuWindow::_settingsButton);
    f.Field("_quitButton", &UIMainMenuWindow::_quitButton);
    f.Field("_supportDevButton", &UIMainMenuWindow::_supportDevButton);
    f.Field("_votingBanner", &UIMainMenuWindow::_votingBanner);
    f.Field("_testingButton", &UIMainMenuWindow::_testingButton);
    f.Field("_versionPanel", &UIMainMenuWindow::_versionPanel);
  }

 private:
  engine::Handle<UIHighlightedButton> _playButton;
  engine::Handle<UIHighlightedButton> _gameModesButton;
  engine::Handle<UIHighlightedButton> _fileManagerButton;
  engine::Handle<UIHighlightedButton> _wardrobeButton;
  engine::Handle<UIHighlightedButton> _workshopButton;
  engine::Handle<UIHighlightedButton> _shopButton;
  engine::Handle<UIHighlightedButton> _settingsButton;
  engine::Handle<UIHighlightedButton> _quitButton;
  // Bound by the menu as the template's support-the-developer button.
  engine::Handle<UIButton> _supportDevButton;
  engine::Handle<UIVotingBanner> _votingBanner;
  engine::Handle<UIButton> _testingButton;
  engine::Handle<UIPanel> _versionPanel;
  ApplicationService* _applicationService = nullptr;
  IUIService* _uiService = nullptr;
  IAdvertisingService* _advertisingService = nullptr;
  ButtonBindings _buttons;
};

}  // namespace bonebox
