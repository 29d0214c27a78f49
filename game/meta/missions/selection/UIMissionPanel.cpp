#include "game/meta/missions/selection/UIMissionPanel.h"

#include <exception>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/core/catalogue/IStaticDataService.h"
#include "game/core/catalogue/LocationEntity.h"
#include "game/core/ui/UIFactory.h"
#include "game/core/ui/items/UIMissionButton.h"
#include "game/saves/menuwindows/UILocationsPreviewPanel.h"

namespace bonebox {

void UIMissionPanel::Construct(IStaticDataService* staticDataService, UIFactory* uIFactory) {
  _staticDataService = staticDataService;
  _uiFactory = uIFactory;
}

void UIMissionPanel::Show() {
  if (IsShowed()) return;
  // Shown first: a button whose template is already loaded is built before the call returns,
  // and it must find the panel on show.
  UIPanel::Show();
  if (UILocationsPreviewPanel* preview = _uiLocationsPreview.Get()) preview->Show();
  if (!_initialized) {
    if (!_initRunning) InitMissionButtons();
    return;
  }
  _buttonClicks.UnbindAll();
  for (const engine::Handle<UIMissionButton>& handle : _missionButtons) {
    UIMissionButton* button = handle.Get();
    if (!button) continue;
    button->gameObject().SetActive(true);
    button->Unhighlight();
    Subscribe(button);
  }
  if (!_missionButtons.empty()) SelectButton(_missionButtons.front().Get());
}

void UIMissionPanel::Hide() {
  _buttonClicks.UnbindAll();
  for (const engine::Handle<UIMissionButton>& handle : _missionButtons) {
    UIMissionButton* button = handle.Get();
    if (!button) continue;
    button->gameObject().SetActive(false);
    button->Unhighlight();
  }
  if (UILocationsPreviewPanel* preview = _uiLocationsPreview.Get()) preview->Hide();
  UIPanel::Hide();
}

engine::Task<void> UIMissionPanel::InitMissionButtons() {
  co_await engine::OwnedBy(this);  // the buttons load across frames: stop if the panel goes
  _initRunning = true;
  std::vector<MissionLocationEntity*> missions;
  if (_staticDataService)
    for (LocationEntity* location : _staticDataService->GetAllLocationsDataByType(LocationType::Mission)) {
      auto* mission = dynamic_cast<MissionLocationEntity*>(location);
      if (mission && mission->MissionCategory == _missionCategory) missions.push_back(mission);
    }
  _missionButtons.clear();
  for (MissionLocationEntity* mission : missions) {
    // A Hidden mission keeps its button here: only missions still in development are left out.
    if (mission->State() == LocationState::InDevelopment) continue;
    engine::Transform* root = _cardsRoot.Get() ? _cardsRoot.Get() : &transform();
    if (!_uiFactory) break;
    UIMissionButton* button = nullptr;
    try {
      button = co_await _uiFactory->CreateMissionLocationButton(mission, root);
    } catch (const std::exception& e) {
      engine::log::Error("[MISSIONS] The button of \"" + mission->SceneName + "\" could not be built: " + e.what());
      continue;
    }
    if (!button) continue;
    _missionButtons.emplace_back(button);
    // Built for a panel hidden meanwhile: the next showing brings it back with the others.
    if (IsShowed()) Subscribe(button);
    else button->gameObject().SetActive(false);
  }
  // The preview is shared by every tab: only the panel on show may point it at its mission.
  if (IsShowed() && !_missionButtons.empty()) SelectButton(_missionButtons.front().Get());
  _initRunning = false;
  _initialized = true;
}

void UIMissionPanel::Subscribe(UIMissionButton* button) {
  UIButton* clickable = button;
  _buttonClicks.Bind(engine::Handle<UIButton>(clickable), [this, clickable] { MissionButtonClicked(clickable); });
}

void UIMissionPanel::SelectButton(UIMissionButton* button) {
  if (!button) return;
  _curentSelectedButton = engine::Handle<UIMissionButton>(button);
  button->Highlight();
  if (UILocationsPreviewPanel* preview = _uiLocationsPreview.Get())
    preview->SetPreviewLocation(button->GetMissionLocationEntity());
}

void UIMissionPanel::UnselectButton(UIMissionButton* button) {
  if (!button) return;
  _curentSelectedButton = engine::Handle<UIMissionButton>(button);
  button->Unhighlight();
}

void UIMissionPanel::MissionButtonClicked(UIButton* button) {
  auto* mission = dynamic_cast<UIMissionButton*>(button);
  if (!mission) return;
  UnselectButton(_curentSelectedButton.Get());
  SelectButton(mission);
}

ENGINE_REGISTER_COMPONENT(UIMissionPanel, "bonebox.UIMissionPanel")

}  // namespace bonebox
