#pragma once
// The main menu: one button per playable location (sandbox maps and challenges, in catalogue
// order), the wardrobe (which replaces the menu until it closes), the shop and the settings
// (opened over the menu), and a quit button. The location buttons are built each time the window
// is created, from the "UILocationButton" list-item template, under `_locationsRoot`.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "game/core/ui/ButtonBindings.h"
#include "game/core/ui/UIHighlightedButton.h"
#include "game/core/ui/UIWindow.h"

namespace bonebox {

class ApplicationService;
class IUIService;
class LocationsService;
class UIFactory;
class UILocationButton;

class UIMainMenuWindow : public UIWindow {
 public:
  void Construct(LocationsService* locationsService, UIFactory* uiFactory, ApplicationService* applicationService,
                 IUIService* uiService);

  engine::Task<void> Open(const WindowParameters& parameters) override;
  void Close() override;
  // The menu stays while the player is in it.
  void CloseWindowButtonClicked(UIButton*) override {}

  const std::vector<engine::Handle<UILocationButton>>& LocationButtons() const { return _locationButtons; }

  engine::Task<void> OnAppearanceButtonClicked();
  void ShopButtonClicked();
  void OnSettingsButtonClicked();

  template <class L>
  static void DeclareFields(L& f) {
    UIWindow::DeclareFields(f);
    f.Field("_locationsRoot", &UIMainMenuWindow::_locationsRoot);
    f.Field("_quitButton", &UIMainMenuWindow::_quitButton);
    f.Field("_wardrobeButton", &UIMainMenuWindow::_wardrobeButton);
    f.Field("_shopButton", &UIMainMenuWindow::_shopButton);
    f.Field("_settingsButton", &UIMainMenuWindow::_settingsButton);
  }

 private:
  engine::Task<void> BuildLocationButtons();

  engine::Handle<engine::Transform> _locationsRoot;
  engine::Handle<UIButton> _quitButton;
  engine::Handle<UIHighlightedButton> _wardrobeButton;
  engine::Handle<UIHighlightedButton> _shopButton;
  engine::Handle<UIHighlightedButton> _settingsButton;
  IUIService* _uiService = nullptr;
  LocationsService* _locationsService = nullptr;
  UIFactory* _uiFactory = nullptr;
  ApplicationService* _applicationService = nullptr;
  std::vector<engine::Handle<UILocationButton>> _locationButtons;
  bool _buttonsBuilt = false;
  ButtonBindings _buttons;
};

}  // namespace bonebox
