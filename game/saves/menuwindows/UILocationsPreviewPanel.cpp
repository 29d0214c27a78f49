/*
 * Fills the preview of one location and starts it when Play is pressed. SetPreviewLocation stores
 * the location and redraws, and the stored pointer is also what a later press reads. Show binds
 * the press and Hide drops it, so Play reacts only while the panel is shown. The press itself runs
 * as a coroutine that works on local copies, as closing the windows may take the panel away in the
 * middle of it.
 */
#include "game/saves/menuwindows/UILocationsPreviewPanel.h"

#include <string>

#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/core/catalogue/LocationEntity.h"
#include "game/core/locations/LocationsService.h"
#include "game/core/ui/IUIService.h"
#include "game/core/ui/UILoadingWindow.h"
#include "game/core/ui/WindowsByName.h"
#include "game/core/ui/items/ItemViews.h"
#include "game/saves/IFileManagementService.h"

namespace bonebox {

void UILocationsPreviewPanel::Construct(LocationsService* locationsService, IUIService* uiService,
                                        IFileManagementService* fileManagementService) {
  _locationsService = locationsService;
  _uiService = uiService;
  _fileManagementService = fileManagementService;
}

void UILocationsPreviewPanel::Show() {
  // Clearing first keeps a repeated Show from leaving two bindings, which would start the flow
  // twice on one press.
  _buttons.UnbindAll();
  _buttons.Bind(_playButton, [this] { OnPlayButtonClicked(); });
  UIPanel::Show();
}

void UILocationsPreviewPanel::Hide() {
  _buttons.UnbindAll();
  UIPanel::Hide();
}

void UILocationsPreviewPanel::SetPreviewLocation(LocationEntity* location) {
  _locationEntity = location;
  UpdateView();
}

void UILocationsPreviewPanel::UpdateView() {
  // Before a first location is set, the view keeps what it already displays.
  if (!_locationEntity) return;
  if (engine::Image* picture = _locationImage.Get()) picture->SetSprite(_locationEntity->Icon);
  items::SetText(_locationName, items::UpperCase(_locationEntity->SceneName));
  items::SetText(_locationDescription, _locationEntity->Desctiption);
  const LocationState state = _locationEntity->State();
  // One button at most is shown: Completed gives Play alone, Locked the locked button alone, and a
  // state not named here none.
  items::SetShown(_playButton, state == LocationState::Unlocked || state == LocationState::Completed);
  items::SetShown(_inDevelomentButton, state == LocationState::InDevelopment);
  items::SetShown(_lockedButton, state == LocationState::Locked);
}

engine::Task<void> UILocationsPreviewPanel::OnPlayButtonClicked() {
  // The panel goes with the windows closed below: everything after that runs on the services.
  LocationEntity* location = _locationEntity;
  IUIService* ui = _uiService;
  LocationsService* locations = _locationsService;
  if (!location || !ui || !locations) co_return;
  if (engine::AudioSource* source = _playButtonSource.Get()) source->Play();
  const std::string id = location->ID();
  // Without a file service the location counts as having no saves and starts directly.
  if (_fileManagementService && _fileManagementService->IsLocationHaveSaves(id)) {
    if (WindowNamed(kLoadLocationWindow)) {
      // Named first: GCC 12 mishandles temporaries inside co_await.
      WindowParameters parameters{std::any(id)};
      engine::Task<void> opening = OpenWindowByName(*ui, kLoadLocationWindow, std::move(parameters));
      co_await opening;
      co_return;
    }
    engine::log::Warning("[LOCATIONS] This build has no load window: \"" + location->SceneName +
                         "\" starts without its saves");
  }
  // The closing comes first: in the other order it would take the loading window down too.
  ui->CloseAllWindows();
  co_await ui->OpenWindow<UILoadingWindow>();
  locations->LoadSandboxLocationByID(id);
}

ENGINE_REGISTER_COMPONENT(UILocationsPreviewPanel, "bonebox.UILocationsPreviewPanel")

}  // namespace bonebox
