#include "game/meta/menus/UIMainMenuWindow.h"

#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/core/catalogue/LocationEntity.h"
#include "game/core/services/ApplicationService.h"
#include "game/core/locations/LocationsService.h"
#include "game/core/ui/UIFactory.h"
#include "game/meta/menus/UILocationButton.h"

namespace bonebox {

void UIMainMenuWindow::Construct(LocationsService* locationsService, UIFactory* uiFactory,
                                 ApplicationService* applicationService) {
  _locationsService = locationsService;
  _uiFactory = uiFactory;
  _applicationService = applicationService;
}

engine::Task<void> UIMainMenuWindow::Open(const WindowParameters& parameters) {
  co_await engine::OwnedBy(this);  // the buttons load across frames: stop if the window goes
  if (!_buttonsBuilt) {
    _buttonsBuilt = true;
    co_await BuildLocationButtons();
  }
  if (UIButton* quit = _quitButton.Get(); quit && !_quitClicked)
    _quitClicked = quit->ButtonClicked.Subscribe([this](UIButton*) {
      if (_applicationService) _applicationService->QuitGame();
    });
  co_await UIWindow::Open(parameters);
}

void UIMainMenuWindow::Close() {
  if (UIButton* quit = _quitButton.Get()) quit->ButtonClicked.Unsubscribe(_quitClicked);
  _quitClicked = {};
  UIWindow::Close();
}

engine::Task<void> UIMainMenuWindow::BuildLocationButtons() {
  co_await engine::OwnedBy(this);
  if (!_locationsRoot || !_locationsService || !_uiFactory) co_return;
  for (LocationEntity* location : _locationsService->AllLocationsData()) {
    if (location->Type() != LocationType::Sandbox && location->Type() != LocationType::Challenge) continue;
    if (location->State() == LocationState::Hidden) continue;
    engine::Transform* root = _locationsRoot.Get();  // read again after each load
    if (!root) co_return;
    try {
      // A named set-up: GCC 12 mishandles capturing temporaries inside co_await.
      auto setUp = [location](UILocationButton& b) { b.Init(location); };
      UILocationButton* button = co_await _uiFactory->CreateListItem<UILocationButton>(root, setUp);
      _locationButtons.emplace_back(button);
    } catch (const std::exception& e) {
      engine::log::Error(std::string("[MAIN MENU] A location button could not be built: ") + e.what());
      co_return;
    }
  }
}

ENGINE_REGISTER_COMPONENT(UIMainMenuWindow, "bonebox.UIMainMenuWindow")

}  // namespace bonebox
