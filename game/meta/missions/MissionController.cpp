/*
 * Drives a mission from its start to the window after it. OnEnable starts the clock, opens the
 * windows and subscribes to the conditions; the first event goes through EndConditions, which
 * silences them all, and then into one of two ending sequences. An ending reports its result,
 * slows time for two real seconds, restores it and opens the next window. _missionEnded separates
 * a decided mission from an abandoned one when the scene is destroyed or the application loses
 * focus.
 */
#include "game/meta/missions/MissionController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/serialization/Registration.h"
#include "game/core/catalogue/IStaticDataService.h"
#include "game/core/catalogue/LocationEntity.h"
#include "game/core/locations/LocationsService.h"
#include "game/core/services/IPersistanceDataService.h"
#include "game/core/services/TimeService.h"
#include "game/core/ui/IUIService.h"
#include "game/meta/menus/UIUnfadeWindow.h"
#include "game/meta/missions/MissionConditions.h"
#include "game/meta/missions/UIMissionCompletedWindow.h"
#include "game/meta/missions/UIMissionFailedWindow.h"
#include "game/meta/missions/UIMissionRewardWindow.h"
#include "game/meta/missions/UIMissionsEndedWindow.h"
#include "game/meta/missions/UIMissionsMainWindow.h"
#include "game/player/ui/PlayerWindowParameters.h"
#include "game/player/ui/UIPlayerWindow.h"
#include "game/telemetry/analytics/IAnalyticsService.h"
#include "game/vehicles/VehicleSounds.h"

namespace bonebox {
namespace {

void SetMainCameraFieldOfView(float degrees) {
  if (engine::Camera* camera = engine::Camera::main()) camera->fieldOfView = degrees;
}

// Window openings of the endings are begun and not awaited: a window that fails to open is
// logged and the ending goes on.
void OpenAndForget(engine::Task<void> opening, const char* window) {
  // The callback keeps the bare pointer until the opening finishes, so pass a string literal or
  // something that lives as long.
  opening.Then([window](const engine::Task<void>& done) {
    if (done.IsFaulted()) engine::log::Error(std::string("[MISSION] ") + window + " could not open: " + done.ErrorMessage());
  });
}

}  // namespace

void MissionController::Construct(TimeService* timeService, IUIService* uiService, IPersistanceDataService*,
                                  LocationsService* locationsService, IStaticDataService* staticDataService,
                                  IAnalyticsService* analyticsService) {
  _timeService = timeService;
  _uiService = uiService;
  _locationsService = locationsService;
  _staticDataService = staticDataService;
  _analyticsService = analyticsService;
}

MissionLocationEntity* MissionController::CurrentMission() const {
  // Null without a service, without a current location, or when that location is not a mission;
  // callers must handle it.
  return _locationsService ? dynamic_cast<MissionLocationEntity*>(_locationsService->CurrentLocation()) : nullptr;
}

void MissionController::OnEnable() {
  _timer = StartSequence(Timer());
  MissionLocationEntity* mission = CurrentMission();
  if (!mission) engine::log::Error("[MISSION] The current location is no mission: the mission runs without a name");
  // Kept for the whole run, because the leave event uses it and the endings fall back on it when
  // the current location is no longer a mission.
  _missionLevelName = mission ? mission->MissionName() : std::string();
  if (_uiService) {
    OpenAndForget(_uiService->OpenWindow<UIUnfadeWindow>(), "UIUnfadeWindow");
    OpenAndForget(_uiService->OpenWindow<UIMissionsMainWindow>(), "UIMissionsMainWindow");
    OpenAndForget(_uiService->OpenWindow<UIPlayerWindow>(PlayerWindowParameters::HideTimeController,
                                                         PlayerWindowParameters::HideCameraModeChangeViewButton,
                                                         PlayerWindowParameters::HideMindControllButton),
                  "UIPlayerWindow");
  }
  // Old subscriptions go first: enabling twice must not deliver an event twice, and _failTokens
  // has to start empty for its indexes to match the fail conditions.
  UnsubscribeConditions();
  if (auto* complete = dynamic_cast<IMissionCompleteCondition*>(_missionCompleteCondition.Get()))
    _completeToken = complete->MissionComplete.Subscribe([this] { OnMissionComplete(); });
  for (auto& handle : _missionFailConditions) {
    auto* fail = dynamic_cast<IMissionFailCondition*>(handle.Get());
    // A handle that is empty or holds no fail condition still takes a slot, so token i belongs to
    // condition i when unsubscribing.
    _failTokens.push_back(fail ? fail->MissionFail.Subscribe([this] { OnMissionFail(); }) : engine::SubscriptionToken{});
  }
  if (_analyticsService) _analyticsService->SendMissionStartEvent(_missionLevelName);
}

void MissionController::OnDisable() {
  UnsubscribeConditions();
  // Only the clock stops; _spendedTime keeps its value, so enabling the controller again counts on
  // from there.
  StopSequence(_timer);
  _timer = {};
}

void MissionController::UnsubscribeConditions() {
  if (auto* complete = dynamic_cast<IMissionCompleteCondition*>(_missionCompleteCondition.Get()); complete && _completeToken)
    complete->MissionComplete.Unsubscribe(_completeToken);
  _completeToken = {};
  for (size_t i = 0; i < _failTokens.size() && i < _missionFailConditions.size(); ++i)
    if (auto* fail = dynamic_cast<IMissionFailCondition*>(_missionFailConditions[i].Get()); fail && _failTokens[i])
      fail->MissionFail.Unsubscribe(_failTokens[i]);
  _failTokens.clear();
}

void MissionController::SendLeaveIfRunning() {
  // A decided mission has already sent its complete or failed event, so leaving it afterwards is
  // not reported as abandonment.
  if (!_missionEnded && _analyticsService) _analyticsService->SendMissionLeaveEvent(_missionLevelName, _spendedTime);
}

void MissionController::OnDestroy() { SendLeaveIfRunning(); }

void MissionController::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) SendLeaveIfRunning();
}

engine::Sequence MissionController::Timer() {
  for (;;) {
    // Counts whole seconds of real time, whatever the game's time value: a mission decided 0.9
    // seconds after the start reports 0.
    co_await engine::WaitForSecondsRealtime(1);
    ++_spendedTime;
  }
}

void MissionController::OnMissionComplete() {
  // Must come before the ending starts, so that nothing that happens during the slow motion can
  // begin a second ending.
  EndConditions();
  StartSequence(MissionCompleteEnding());
}

void MissionController::OnMissionFail() {
  EndConditions();
  StartSequence(MissionFailedEnding());
}

// An ended mission is decided: a walk into the kill volume after the finish, or a death after a
// fail, neither fails nor completes it again (nor claims to in the log).
void MissionController::EndConditions() {
  UnsubscribeConditions();
  // Unsubscribing only deafens the controller; switching the components off also lets them stop
  // their own checks and log lines.
  if (engine::Component* complete = _missionCompleteCondition.Get()) complete->SetEnabled(false);
  for (auto& handle : _missionFailConditions)
    if (engine::Component* fail = handle.Get()) fail->SetEnabled(false);
}

void MissionController::PlayEndingClip(const engine::AssetRef<engine::AudioClip>& clip) {
  if (engine::AudioSource* source = _source.Get()) {
    source->Stop();
    PlayClipOnce(source, clip.get());
  }
}

engine::Sequence MissionController::MissionCompleteEnding() {
  // Set at the start of the ending, so that quitting during the slow motion does not add a leave
  // event to the result.
  _missionEnded = true;
  MissionLocationEntity* mission = CurrentMission();
  // Sent before the wait, so the reported time leaves out the two seconds of the ending.
  if (_analyticsService) _analyticsService->SendMissionCompleteEvent(mission ? mission->MissionName() : _missionLevelName, _spendedTime);
  SetMainCameraFieldOfView(75);
  if (_uiService) _uiService->CloseAllWindows();
  if (_timeService) _timeService->SetTimeValue(0.5f);
  // Waits in real time: at a time value of 0.5 these two seconds cover about one second of game
  // time, while a wait in game time would last about four.
  co_await engine::WaitForSecondsRealtime(2);
  if (_timeService) _timeService->SetTimeValue(1);
  // The winning clip waits for normal speed, unlike the failure clip, which plays as the slow
  // motion begins.
  PlayEndingClip(_completeClip);
  OpenAndForget(OpenNextWindow(), "The window after the mission");
}

engine::Sequence MissionController::MissionFailedEnding() {
  _missionEnded = true;
  MissionLocationEntity* mission = CurrentMission();
  if (_analyticsService) _analyticsService->SendMissionFailedEvent(mission ? mission->MissionName() : _missionLevelName, _spendedTime);
  SetMainCameraFieldOfView(50);
  PlayEndingClip(_failClip);
  if (_uiService) _uiService->CloseAllWindows();
  if (_timeService) _timeService->SetTimeValue(0.2f);
  co_await engine::WaitForSecondsRealtime(2);
  // Time has to be back to normal before the window opens, or the slow motion would carry on
  // behind it and after it.
  if (_timeService) _timeService->SetTimeValue(1);
  if (_uiService) OpenAndForget(_uiService->OpenWindow<UIMissionFailedWindow>(), "UIMissionFailedWindow");
}

engine::Task<void> MissionController::OpenNextWindow() {
  co_await engine::OwnedBy(this);
  MissionLocationEntity* current = CurrentMission();
  if (!current || !_staticDataService || !_uiService) co_return;
  // Read before the state changes, since the same test would be false after SetState; the reward
  // below depends on this first answer.
  const bool firstCompletion = current->State() != LocationState::Completed;
  if (firstCompletion) current->SetState(LocationState::Completed);
  // Getting the current mission back as its own successor is taken to mean that no further mission
  // is left.
  if (_staticDataService->GetNextMission(current) == current) co_await _uiService->OpenWindow<UIMissionsEndedWindow>();
  else co_await _uiService->OpenWindow<UIMissionCompletedWindow>();
  // Opened only once the window before it has finished opening. Replaying a mission that is
  // already Completed brings no reward window.
  if (firstCompletion) co_await _uiService->OpenWindow<UIMissionRewardWindow>();
}

ENGINE_REGISTER_COMPONENT(MissionController, "bonebox.MissionController")

}  // namespace bonebox
