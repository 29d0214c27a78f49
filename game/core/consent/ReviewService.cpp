/*
 * Runs one review attempt as a sequence started by OnEnable and keeps its outcome in the
 * preferences. ReviewRoutine builds a manager, requests, waits, and launches with the info the
 * request returned. Both of its exits, and OnDisable too, go through EndAttempt, which drops the
 * manager. Construct must run before OnEnable, which gives up without preferences.
 */
#include "game/core/consent/ReviewService.h"

#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/serialization/Registration.h"
#include "game/core/services/PreferenceKeys.h"
#include "game/core/consent/InGameReviewManager.h"
#include "game/core/ui/IUIService.h"

namespace bonebox {

void ReviewService::Construct(engine::Preferences* preferences, engine::Optional<IUIService> uiService) {
  _preferences = preferences;
  // May be null: the in-game manager then answers ServiceUnavailable and the attempt ends before
  // the long wait.
  _uiService = uiService.Get();
}

void ReviewService::OnEnable() {
  if (!_preferences) {
    engine::log::Error("[REVIEW] No preferences: the review prompt is not attempted");
    return;
  }
  // A missing key is written as 0 and the attempt goes on. A stored 0 also goes on, while any
  // other value, not just 1, ends it here.
  if (!_preferences->HasKey(prefs::ReviewSended)) {
    _preferences->SetInt(prefs::ReviewSended, 0);
    _preferences->Save();
  } else if (_preferences->GetInt(prefs::ReviewSended, 0) != 0) {
    return;
  }
  _attempt = StartSequence(ReviewRoutine());
}

void ReviewService::OnDisable() {
  // Sequences outlive a mere disable: this attempt ends here all the same.
  StopSequence(_attempt);
  // Follows the stop, because the routine may be suspended on a task of the manager that this
  // destroys.
  EndAttempt();
}

void ReviewService::EndAttempt() {
  _attempt = {};
  _reviewManager.reset();
}

engine::Sequence ReviewService::ReviewRoutine() {
  co_await engine::NextFrame{};
  engine::log::Info("[REVIEW] Review routine started!");
  _reviewManager = _managerFactory ? _managerFactory() : std::make_unique<InGameReviewManager>(_uiService);
  const ReviewRequestResult request = co_await _reviewManager->RequestReviewFlow();
  if (request.error != ReviewErrorCode::NoError) {
    engine::log::Warning(std::string("[REVIEW] ") + ReviewErrorCodeName(request.error));
    EndAttempt();
    co_return;
  }
  const ReviewInfo info = request.info;
  engine::log::Info("[REVIEW] Review data loaded!");
  co_await engine::WaitForSecondsRealtime(kDelayBeforeLaunchSeconds);

  const ReviewErrorCode launch = co_await _reviewManager->LaunchReviewFlow(info);
  if (launch != ReviewErrorCode::NoError) {
    engine::log::Warning(std::string("[REVIEW] ") + ReviewErrorCodeName(launch));
  } else {
    // With the in-game dialog this is reached only after it closes, so quitting while it is open
    // leaves 0 stored.
    _preferences->SetInt(prefs::ReviewSended, 1);
    _preferences->Save();
    engine::log::Info("[REVIEW] Review launched!");
  }
  EndAttempt();
}

ENGINE_REGISTER_COMPONENT(ReviewService, "bonebox.ReviewService")

}  // namespace bonebox
