/*
 * Polls network reachability, turns focus changes into a pause state and unloads unused assets
 * when the engine reports low memory. Init starts the poll and the low-memory subscription
 * together and Dispose ends both; a shared flag keeps a repeated call from doing either twice.
 */
#include "game/core/services/ApplicationService.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/core/services/ApplicationVersion.h"
#include "game/core/services/NetworkReachability.h"

namespace bonebox {

void ApplicationService::Construct(engine::Optional<engine::AssetStore> assets) { _assets = assets.Get(); }

std::string ApplicationService::ApplicationVersion() const { return kApplicationVersion; }

void ApplicationService::Init() {
  engine::log::Info("[APPLICATION SERVICE] Init");
  if (_initialized) return;
  _initialized = true;
  _poll = StartSequence(PollReachability());
  if (engine::Engine* engine = engine::Engine::TryCurrent())
    _lowMemory = engine->LowMemory.Subscribe([this] { OnApplicationLowMemory(); });
}

void ApplicationService::Dispose() {
  if (!_initialized) return;
  _initialized = false;
  StopSequence(_poll);
  _poll = {};
  // The engine may already be gone when the component is destroyed, so it is looked up again; the
  // token is cleared either way.
  if (engine::Engine* engine = engine::Engine::TryCurrent()) engine->LowMemory.Unsubscribe(_lowMemory);
  _lowMemory = {};
}

void ApplicationService::OnDestroy() { Dispose(); }

bool ApplicationService::GetInternetConnection() {
  _isInternetConnectionEnabled = _probe ? _probe() : IsNetworkReachable();
  return _isInternetConnectionEnabled;
}

void ApplicationService::UpdateInternetConnection() {
  engine::log::Info("UPDATE INTERNET CONNECTION");
  // Saved first, because GetInternetConnection overwrites the field. It starts as true, so if
  // nothing reads it earlier, an offline start raises one change at the first poll, after 5
  // seconds, and later offline polls raise nothing.
  const bool before = _isInternetConnectionEnabled;
  if (GetInternetConnection() != before) InternetConnectionChanged.Raise(_isInternetConnectionEnabled);
}

void ApplicationService::QuitGame() {
  if (engine::Engine* engine = engine::Engine::TryCurrent()) engine->Quit();
}

void ApplicationService::OnApplicationFocus(bool hasFocus) {
  // Raised at each focus callback, even when the value is unchanged.
  _isPaused = !hasFocus;
  ApplicationPausedChanged.Raise(_isPaused);
}

// Real time: slow motion must not slow the poll.
engine::Sequence ApplicationService::PollReachability() {
  for (;;) {
    co_await engine::WaitForSecondsRealtime(kReachabilityPollSeconds);
    UpdateInternetConnection();
  }
}

void ApplicationService::OnApplicationLowMemory() {
  if (_assets) _assets->UnloadUnused();
}

ENGINE_REGISTER_COMPONENT(ApplicationService, "bonebox.ApplicationService")

}  // namespace bonebox
