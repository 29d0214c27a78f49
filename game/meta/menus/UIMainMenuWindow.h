#pragma once
// The main menu: one button per playable location (sandbox maps and challenges, in catalogue
// order) and a quit button. The buttons are built each time the window is created, from the
// "UILocationButton" list-item template, under `_locationsRoot`.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "game/core/ui/UIWindow.h"

namespace bonebox {

class ApplicationService;
class LocationsService;
class UIFactory;
class UILocationButton;

class UIMainMenuWindow : public UIWindow {
 public:
  void Construct(LocationsService* locationsService, UIFactory* uiFactory, ApplicationService* applicationService);

  engine::Task<void> Open(const WindowParameters& parameters) override;
  void Close() override;
  // The menu stays while the player is in it.
  void CloseWindowButtonClicked(UIButton*) override {}

  const std::vector<engine::Handle<UILocationButton>>& LocationButtons() const { return _locationButtons; }

  template <class L>
  static void DeclareFields(L& f) {
    UIWindow::DeclareFields(f);
    f.Field("_locationsRoot", &UIMainMenuWindow::_locationsRoot);
    f.Field("_quitButton", &UIMainMenuWindow::_quitButton);
  }

 private:
  engine::Task<void> BuildLocationButtons();

  engine::Handle<engine::Transform> _locationsRoot;
  engine::Handle<UIButton> _quitButton;
  LocationsService* _locationsService = nullptr;
  UIFactory* _uiFactory = nullptr;
  ApplicationService* _applicationService = nullptr;
  std::vector<engine::Handle<UILocationButton>> _locationButtons;
  bool _buttonsBuilt = false;
  engine::SubscriptionToken _quitClicked;
};

}  // namespace bonebox
