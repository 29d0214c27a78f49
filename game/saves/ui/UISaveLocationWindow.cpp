/*
 * Takes a click on the save button through a chain of checks, then one write, then the close. A
 * check that fails puts its reason on the notice and returns false, leaving the window open for
 * another try. The snapshot comes from the runtime location data, receives the typed name and goes
 * to the persistence service. Task progress and the analytics event come last, through pointers
 * copied before the window closes.
 */
#include "game/saves/ui/UISaveLocationWindow.h"

#include "engine/core/Engine.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/core/catalogue/IStaticDataService.h"
#include "game/core/catalogue/LocationEntity.h"
#include "game/core/locations/LocationsService.h"
#include "game/core/services/IPersistanceDataService.h"
#include "game/core/ui/IUIService.h"
#include "game/core/ui/UIFactory.h"
#include "game/core/ui/WindowsByName.h"
#include "game/core/ui/items/ItemViews.h"
#include "game/meta/tasks/IGameplayTasksService.h"
#include "game/saves/LocationSaveData.h"
#include "game/saves/ReservedSaveNames.h"
#include "game/saves/loader/LocationLoader.h"
#include "game/saves/registry/RuntimeLocationData.h"
#include "game/telemetry/analytics/IAnalyticsService.h"

namespace bonebox {

void UISaveLocationWindow::Construct(IUIService* uiService, IAnalyticsService* analyticsService, IStaticDataService*,
                                     UIFactory*, IPersistanceDataService* persistanceDataService,
                                     LocationsService* locationsService, RuntimeLocationData* runtimeLocationData,
                                     IGameplayTasksService* gameplayTasksService) {
  _uiService = uiService;
  _analyticsService = analyticsService;
  _persistanceDataService = persistanceDataService;
  _locationsService = locationsService;
  _runtimeLocationData = runtimeLocationData;
  _gameplayTasksService = gameplayTasksService;
}

engine::Task<void> UISaveLocationWindow::Open(const WindowParameters& parameters) {
  // Only a window that is not yet open is set up; otherwise a second Open could put the offered
  // name over what the player has typed.
  if (!IsOpen()) {
    engine::InputField* field = _inputField.Get();
    if (field) field->SetTextComponent(_inputText.Get());
    // Entered from a save: offer its name, so that saving at once replaces that save.
    if (field && _locationsService && _locationsService->LoadFromSave) {
      const std::string& name = _locationsService->LoadFromSave->SaveName;
      // A save called "Base" offers "Base", while an empty name offers "SAVE NAME". When the
      // location was not entered from a save, the field's text is left alone.
      field->SetText(name.empty() ? kDefaultSaveName : name);
    }
    ShowNotice("");
    _buttons.Bind(_saveButton, [this] { SaveButtonClicked(_saveButton.Get()); });
  }
  return UIWindow::Open(parameters);
}

void UISaveLocationWindow::Close() {
  // The bound callback captures this window, so it is removed before the base class closes it.
  _buttons.UnbindAll();
  UIWindow::Close();
}

void UISaveLocationWindow::CloseWindowButtonClicked(UIButton*) { _uiService->CloseWindow<UISaveLocationWindow>(); }

void UISaveLocationWindow::ShowNotice(const std::string& text) {
  items::SetText(_notice, text);
  // Empty text only clears the label; a real reason also goes to the log.
  if (!text.empty()) engine::log::Warning("[SAVES] " + text);
}

bool UISaveLocationWindow::SaveButtonClicked(UIButton*) {
  // Until the chosen save is restored (its ad may have failed), the location is not what the save
  // holds, and the name offered is that save's: saving would write the unrestored location over it.
  for (const LocationLoader* loader : engine::Engine::Current().FindObjectsOfType<LocationLoader>()) {
    // One loader with a pending restore is enough to refuse; with no loaders at all the loop lets
    // the save through.
    if (loader->IsRestorePending()) {
      ShowNotice("Not saved: the chosen save is not restored yet");
      return false;
    }
  }
  const engine::InputField* field = _inputField.Get();
  const std::string name = field ? field->text() : std::string();
  // The automatic save's folder is the game's: a named save written there would be overwritten
  // by the next automatic save.
  if (saves::IsReservedSaveName(name)) {
    ShowNotice("Not saved: \"" + std::string(saves::kAutosaveName) + "\" is kept for the automatic save");
    return false;
  }
  // Without runtime data an empty snapshot stands in, so that case ends in the same "no current
  // location" refusal below.
  LocationSaveData snapshot = _runtimeLocationData ? _runtimeLocationData->GetSaveLocationData() : LocationSaveData{};
  if (snapshot.LocationResourceID.empty()) {
    ShowNotice("Not saved: there is no current location");
    return false;
  }
  // Checked before the name reaches the persistence service, so a name such as "a/b" or ".." is
  // refused without any write.
  if (!engine::files::IsValidName(name)) {
    ShowNotice("Not saved: a save's name cannot be empty, \".\" or \"..\", or hold a slash");
    return false;
  }
  snapshot.SaveName = name;
  // A missing persistence service is reported like a failed write, since in both cases nothing was
  // saved.
  if (!_persistanceDataService || !_persistanceDataService->SaveLocationData(snapshot, true)) {
    ShowNotice("Not saved: \"" + name + "\" could not be written");
    return false;
  }
  engine::log::Info("[SAVES] Saved \"" + name + "\" of " + snapshot.LocationResourceID);
  // The services are copied to locals because the members die with the window, yet the task and
  // the event must wait until after the close.
  IUIService* ui = _uiService;
  IGameplayTasksService* tasks = _gameplayTasksService;
  IAnalyticsService* analytics = _analyticsService;
  const LocationEntity* location = _locationsService ? _locationsService->CurrentLocation() : nullptr;
  // The scene name is copied while the location is at hand; if there is no current location entry,
  // the event carries the resource ID instead.
  const std::string sceneName = location ? location->SceneName : snapshot.LocationResourceID;
  ui->CloseWindow<UISaveLocationWindow>();  // destroys this window: only locals from here on
  if (tasks) tasks->IncreaseGameplayTaskProgressByID(TaskID::IRememberEverything);
  if (analytics) analytics->SendLocationSavedEvent(LocationSaveType::FromPauseMenu, sceneName);
  return true;
}

ENGINE_REGISTER_COMPONENT(UISaveLocationWindow, "bonebox.UISaveLocationWindow")
BONEBOX_REGISTER_WINDOW_BY_NAME(UISaveLocationWindow)

}  // namespace bonebox
