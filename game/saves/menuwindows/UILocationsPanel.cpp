/*
 * Fills a menu panel with buttons for the locations that are not hidden and keeps one of them
 * selected. ShowAsync collects the locations, has the buttons built one after another, and shows
 * the panel when they are ready. Clicks lead to Select, which updates the preview and the
 * highlights together. _fill ties it together: Hide and OnDestroy raise it, and a fill that finds
 * it changed after a wait stops.
 */
#include "game/saves/menuwindows/UILocationsPanel.h"

#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/core/catalogue/IStaticDataService.h"
#include "game/core/catalogue/LocationEntity.h"
#include "game/core/ui/UIFactory.h"
#include "game/meta/menus/AdaptiveGridCellSize.h"
#include "game/meta/menus/UILocationButton.h"
#include "game/saves/menuwindows/UILocationsPreviewPanel.h"

namespace bonebox {

void UILocationsPanel::Construct(IStaticDataService* staticDataService, UIFactory* uiFactory) {
  _staticDataService = staticDataService;
  _uiFactory = uiFactory;
}

engine::Task<void> UILocationsPanel::ShowAsync() {
  if (IsShowed() || _filling) co_return;
  co_await engine::OwnedBy(this);  // the buttons load across frames: stop if the panel goes
  _filling = true;
  // If this fill is number 1 and Hide raises the counter to 2, the comparison below fails and the
  // hidden panel is not shown again.
  const unsigned fill = ++_fill;
  std::vector<LocationEntity*> locations;
  if (_staticDataService) {
    // The order gathered here is the order of the buttons, and the first one built becomes the
    // selection. Locations are not compared, so one returned for two types gets two buttons.
    locations = _staticDataService->GetAllLocationsDataByType(_locationType);
    for (LocationType more : _moreLocationTypes)
      for (LocationEntity* location : _staticDataService->GetAllLocationsDataByType(more)) locations.push_back(location);
  }
  co_await InstantiateLocationButtons(std::move(locations));
  _filling = false;
  if (fill != _fill) co_return;
  if (AdaptiveGridCellSize* grid = _adaptiveGridCellSize.Get()) grid->UpdateCellSize();
  UIPanel::Show();
}

engine::Task<void> UILocationsPanel::InstantiateLocationButtons(std::vector<LocationEntity*> locations) {
  co_await engine::OwnedBy(this);
  RemoveButtons();
  const unsigned fill = _fill;
  for (LocationEntity* location : locations) {
    if (!location || location->State() == LocationState::Hidden) continue;
    engine::Transform* root = _UILocationButtonsRoot.Get();  // read again after each load
    if (!root || !_uiFactory || fill != _fill) co_return;
    UILocationButton* button = nullptr;
    try {
      button = co_await CreateSandboxLocationButton(*_uiFactory, location, root);
    } catch (const std::exception& e) {
      engine::log::Error("[LOCATIONS] The button of \"" + location->SceneName + "\" could not be built: " + e.what());
      // A button that cannot be built is left out and the rest still follow.
      continue;
    }
    if (fill != _fill) {
      // The panel was hidden while this button was loading. It is not in the list yet, so
      // RemoveButtons could not have destroyed it.
      engine::Engine::Current().Destroy(&button->gameObject());
      co_return;
    }
    button->Unhighlight();
    button->ButtonClicked.Subscribe([this](UIButton* clicked) { ButtonClickedReact(clicked); });
    _UILocationButtons.emplace_back(button);
  }
  // With no buttons the preview is left as it was.
  if (!_UILocationButtons.empty()) Select(_UILocationButtons.front().Get());
}

void UILocationsPanel::ButtonClickedReact(UIButton* button) {
  auto* location = dynamic_cast<UILocationButton*>(button);
  // The cast gives null for a button of another kind, which is ignored.
  if (!location) return;
  Select(location);
  if (engine::AudioSource* source = _selectedLocationChangedSource.Get()) source->Play();
}

// Accepts null: the preview then gets no location and no button stays highlighted.
void UILocationsPanel::Select(UILocationButton* button) {
  _selectedMapButton = engine::Handle<UILocationButton>(button);
  if (UILocationsPreviewPanel* preview = _locationPreviewPanel.Get()) {
    preview->SetPreviewLocation(button ? button->Location() : nullptr);
  }
  for (const engine::Handle<UILocationButton>& handle : _UILocationButtons) {
    UILocationButton* other = handle.Get();
    if (!other) continue;
    if (other == button) other->Highlight();
    else other->Unhighlight();
  }
}

void UILocationsPanel::RemoveButtons() {
  for (const engine::Handle<UILocationButton>& handle : _UILocationButtons) {
    if (UILocationButton* button = handle.Get()) {
      // Unsubscribed before it is destroyed, so no click reaches the panel through a button being
      // taken down.
      button->ButtonClicked.UnsubscribeAll();
      engine::Engine::Current().Destroy(&button->gameObject());
    }
  }
  _UILocationButtons.clear();
  _selectedMapButton = {};
}

void UILocationsPanel::Hide() {
  ++_fill;  // a fill under way stops
  // Without this, the next ShowAsync would be turned away as if the stopped fill were still
  // running.
  _filling = false;
  RemoveButtons();
  UIPanel::Hide();
}

void UILocationsPanel::OnDestroy() {
  // Stops a fill still waiting on a button, as Hide does.
  ++_fill;
  RemoveButtons();
}

ENGINE_REGISTER_COMPONENT(UILocationsPanel, "bonebox.UILocationsPanel")

}  // namespace bonebox
