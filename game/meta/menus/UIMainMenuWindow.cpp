#include "game/meta/menus/UIMainMenuWindow.h"

#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/core/catalogue/LocationEntity.h"
#include "game/core/services/ApplicationService.h"
#include "game/core/locations/LocationsService.h"
#include "game/core/ui/IUIService.h"
#include "game/core/ui/UIFactory.h"
#include "game/meta/menus/UIGameSettingsWindow.h"
#include "game/meta/menus/UILocationButton.h"
#include "game/meta/shop/UIShopWindow.h"
#include "game/meta/wardrobe/UIWardrobeWindow.h"

namespace bonebox {

void UIMainMenuWindow::Construct(LocationsService* locationsService, UIFactory* uiFactory,
                                 ApplicationService* applicationService, IUIService* uiService) {
  _uiService = uiService;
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
  if (IsOpen()) co_return;
  _buttons.UnbindAll();
  _buttons.Bind(_quitButton, [this] {
    if (_applicationService) _applicationService->QuitGame();
  });
  _buttons.Bind(engine::Handle<UIButton>(_wardrobeButton.Get()), [this] { OnAppearanceButtonClicked(); });
  _buttons.Bind(engine::Handle<UIButton>(_shopButton.Get()), [this] { ShopButtonClicked(); });
  _buttons.Bind(engine::Handle<UIButton>(_settingsButton.Get()), [this] { OnSettingsButtonClicked(); });
  co_await UIWindow::Open(parameters);
}

void UIMainMenuWindow::Close() {
  _buttons.UnbindAll();
  UIWindow::Close();
}

engine::Task<void> UIMainMenuWindow::OnAppearanceButtonClicked() {
  // The menu is destroyed below: the rest runs on the service alone.
  IUIService* ui = _uiService;
  if (!ui) co_return;
  co_await ui->OpenWindow<UIWardrobeWindow>();
  ui->CloseWindow<UIMainMenuWindow>();
}

void UIMainMenuWindow::ShopButtonClicked() {
  if (_uiService) _uiService->OpenWindow<UIShopWindow>();
}

void UIMainMenuWindow::OnSettingsButtonClicked() {
  if (_uiService) _uiService->OpenWindow<UIGameSettingsWindow>();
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
