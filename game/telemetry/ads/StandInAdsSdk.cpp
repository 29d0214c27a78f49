/*
 * Plays the part of a mediation SDK inside the process. A full-screen ad moves from _loading to
 * _ready in LoadAfterLatency, from _ready to _showing in Show, and leaves in EndShowing, which
 * raises the closing reports. Interstitial and rewarded ads share these steps and differ in the
 * event set passed along and the rewarded flag; only one can be on screen at a time. The consent
 * flow runs separately, with a non-empty _cmpCompletion marking it as under way, and banners are
 * kept by unit.
 */
#include "game/telemetry/ads/StandInAdsSdk.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "engine/serialization/Template.h"
#include "engine/ui/Canvas.h"
#include "game/telemetry/ads/PlaceholderAdWindow.h"
#include "game/telemetry/ads/PlaceholderBanner.h"

namespace bonebox {
namespace {
constexpr const char* kWindowTemplate = "PlaceholderAdWindow";
}

void StandInAdsSdk::InitializeSdk() {
  if (_initialized || _initializing) return;
  _initializing = true;
  engine::log::Info("[ADS SDK] Stand-in ads SDK initialising (no network, placeholder ads)");
  StartSequence(InitializeAfterDelay());
}

engine::Sequence StandInAdsSdk::InitializeAfterDelay() {
  co_await engine::WaitForSecondsRealtime(_initializeDelaySeconds);
  // The state and the configuration are complete before the event is raised, so its handlers can
  // query both.
  _initializing = false;
  _initialized = true;
  _configuration.CountryCode = _countryCode;
  SdkInitialized.Raise(_configuration);
}

bool StandInAdsSdk::IsReady(const std::string& unit) const { return _ready.count(unit) != 0; }

// Rates of 1 and above or 0 and below never touch the generator. In between, a rate of 0.3 fills
// on a draw of 0.25 and not on 0.6. Seeding waits for the first draw, by when the serialized _seed
// has been loaded, and equal seeds give equal runs of draws.
bool StandInAdsSdk::Fills() {
  if (_fillRate >= 1.0f) return true;
  if (_fillRate <= 0.0f) return false;
  if (!_randomSeeded) {
    _random.seed(static_cast<unsigned>(_seed));
    _randomSeeded = true;
  }
  return std::uniform_real_distribution<float>(0.0f, 1.0f)(_random) < _fillRate;
}

MediationAdInfo StandInAdsSdk::MakeInfo(const std::string& unit, const char* format) const {
  MediationAdInfo info;
  info.AdUnitIdentifier = unit;
  info.AdFormat = format;
  info.NetworkName = kNetworkName;
  info.NetworkPlacement = "standin_" + std::string(format);
  info.Placement = "default";
  info.Revenue = kRevenuePerAd;
  return info;
}

// A request for a unit that is already loaded or loading is ignored, so each load ends in one
// report.
void StandInAdsSdk::Load(const std::string& unit, FullScreenAdEvents& events) {
  if (IsReady(unit) || _loading[unit]) return;
  _loading[unit] = true;
  StartSequence(LoadAfterLatency(unit, &events));
}

// The unit is taken by value because the sequence outlives the caller's string; the events pointer
// refers to a member of this SDK.
engine::Sequence StandInAdsSdk::LoadAfterLatency(std::string unit, FullScreenAdEvents* events) {
  co_await engine::WaitForSecondsRealtime(_loadLatencySeconds);
  // Cleared before any report is raised, so a LoadFailed handler can ask for another load at once
  // instead of being ignored.
  _loading[unit] = false;
  if (!Fills()) {
    events->LoadFailed.Raise(unit, "No fill");
    co_return;
  }
  MediationAdInfo info = MakeInfo(unit, events == &RewardedEvents ? "REWARDED" : "INTER");
  // Stored before Loaded is raised, so the unit already counts as ready inside the handlers.
  _ready[unit] = info;
  events->Loaded.Raise(unit, info);
}

// Only a successful show uses up the loaded ad. A unit refused because another ad is on screen
// keeps its entry in _ready and can be shown later.
void StandInAdsSdk::Show(const std::string& unit, FullScreenAdEvents& events, bool rewarded) {
  auto it = _ready.find(unit);
  if (_showing.active || it == _ready.end()) {
    events.DisplayFailed.Raise(unit, _showing.active ? "Another ad is showing" : "No ad ready",
                               it == _ready.end() ? MakeInfo(unit, "NONE") : it->second);
    return;
  }
  // The info is copied here because erasing the entry below invalidates the iterator.
  _showing = Showing{true, rewarded, unit, it->second, &events, {}};
  _ready.erase(it);
  if (_showsWindow) OpenWindow(rewarded);
  // A local copy, since a Displayed handler may end the ad and reset _showing before RevenuePaid
  // is raised.
  const MediationAdInfo info = _showing.info;
  events.Displayed.Raise(unit, info);
  events.RevenuePaid.Raise(unit, info);
}

// Gives null, with a warning, when the template is absent or lacks the component; in the second
// case the object just made is destroyed so that it does not stay on the canvas.
PlaceholderAdWindow* StandInAdsSdk::InstantiateWindow() {
  engine::AssetStore* store = engine::AssetStore::Current();
  engine::Template* source = store ? store->Load<engine::Template>(kWindowTemplate) : nullptr;
  if (!source) {
    engine::log::Warning("[ADS SDK] No placeholder ad template: the SDK runs without a window");
    return nullptr;
  }
  engine::InstantiateOptions options;
  options.parent = &engine::Canvas::WindowsRoot(engine::Engine::Current()).transform();
  engine::GameObject* object = engine::Instantiate(*source, options);
  auto* window = object ? object->GetComponent<PlaceholderAdWindow>() : nullptr;
  if (!window) {
    engine::log::Warning("[ADS SDK] The placeholder ad template has no PlaceholderAdWindow: no window shown");
    if (object) engine::Engine::Current().Destroy(object);
  }
  return window;
}

// Without a window the ad still counts as showing, and FinishShowing ends it.
void StandInAdsSdk::OpenWindow(bool rewarded) {
  PlaceholderAdWindow* window = InstantiateWindow();
  if (!window) return;
  _showing.window = window;
  window->Play(rewarded ? "Rewarded ad (placeholder)" : "Ad (placeholder)", _adSeconds,
               [this](bool watchedToEnd) { EndShowing(watchedToEnd); });
}

// ---- consent flow ----

void StandInAdsSdk::ShowCmpForExistingUser(CmpCompletion completion) {
  std::optional<CmpError> error;
  // The first matching error wins: not initialised, then busy, then the failure set by
  // SetCmpFailure.
  if (!_initialized) error = CmpError{CmpErrorCode::IntegrationError, "not initialized", "The SDK has not initialised yet"};
  else if (_cmpCompletion) error = CmpError{CmpErrorCode::FormUnavailable, "busy", "A consent flow is already showing"};
  else if (_cmpFailure) error = _cmpFailure;
  if (error) {
    StartSequence(ReportCmpError(std::move(completion), *error));
    return;
  }
  engine::log::Info("[ADS SDK] Showing the consent flow (placeholder privacy dialog)");
  // An empty completion is replaced by one that does nothing, because a non-empty _cmpCompletion
  // is what marks the flow as under way.
  _cmpCompletion = completion ? std::move(completion) : [](const std::optional<CmpError>&) {};
  if (!_showsWindow) return;  // finished by FinishConsentFlow
  PlaceholderAdWindow* window = InstantiateWindow();
  if (!window) return;
  // The callback below holds a handle instead of a plain pointer, so a dialog that closes after
  // the SDK is gone reports to nobody.
  _cmpWindow = window;
  // A dialog closed by the player is answered; one that goes with its canvas is not.
  window->Play("Privacy choices (placeholder)", 0, [self = engine::Handle<StandInAdsSdk>(this)](bool closedByPlayer) {
    if (StandInAdsSdk* sdk = self.Get()) sdk->EndConsentFlow(closedByPlayer);
  });
}

// Reported on a later frame, as the SDK answers.
engine::Sequence StandInAdsSdk::ReportCmpError(CmpCompletion completion, CmpError error) {
  co_await engine::EndOfFrame{};
  if (completion) completion(error);
}

void StandInAdsSdk::FinishConsentFlow() {
  if (PlaceholderAdWindow* window = _cmpWindow.Get(); window && !window->IsBeingDestroyed()) {
    window->CloseClicked();  // reports through its close
    return;
  }
  // Reached when no live dialog exists, as with _showsWindow off; the flow then counts as
  // answered.
  EndConsentFlow(true);
}

// The completion is moved out and the member cleared before the call, so the completion can start
// a new flow without being told it is busy. A second end finds no completion and returns.
void StandInAdsSdk::EndConsentFlow(bool answered) {
  CmpCompletion completion = std::move(_cmpCompletion);
  _cmpCompletion = nullptr;
  _cmpWindow = nullptr;
  if (!completion) return;
  if (answered) completion(std::nullopt);
  else completion(CmpError{CmpErrorCode::Unspecified, "dismissed", "The consent dialog closed without an answer"});
}

void StandInAdsSdk::FinishShowing(bool watchedToEnd) {
  if (!_showing.active) return;
  if (PlaceholderAdWindow* window = _showing.window.Get()) {
    // The window reports its own close; a skip closes it early.
    if (!watchedToEnd) {
      window->CloseClicked();
      return;
    }
  }
  // A watched end skips the close button, since closing while the countdown still runs would count
  // as a skip.
  EndShowing(watchedToEnd);
}

// _showing is reset before the window is destroyed and the reports go out. A repeated close then
// returns at the first check, and a Hidden handler can show another ad; the copy in ended supplies
// the reports.
void StandInAdsSdk::EndShowing(bool watchedToEnd) {
  if (!_showing.active) return;
  Showing ended = _showing;
  _showing = Showing{};
  if (PlaceholderAdWindow* window = ended.window.Get(); window && !window->IsBeingDestroyed())
    engine::Engine::Current().Destroy(&window->gameObject());
  // Interstitials and skipped ads raise Hidden alone. A watched rewarded ad raises its reward
  // before or after Hidden, as _rewardAfterHidden says.
  const bool reward = ended.rewarded && watchedToEnd;
  if (reward && !_rewardAfterHidden) RewardReceived.Raise(ended.unit, "reward", 1, ended.info);
  ended.events->Hidden.Raise(ended.unit, ended.info);
  if (reward && _rewardAfterHidden) RewardReceived.Raise(ended.unit, "reward", 1, ended.info);
}

void StandInAdsSdk::CreateBanner(const std::string& unit, BannerPosition position) {
  if (BannerWidget(unit)) return;  // one banner per unit
  _banners[unit] = PlaceholderBanner::Create(unit, position);
}

void StandInAdsSdk::SetBannerBackgroundColor(const std::string& unit, const engine::Color& color) {
  if (PlaceholderBanner* banner = BannerWidget(unit)) banner->SetBackgroundColor(color);
}

void StandInAdsSdk::ShowBanner(const std::string& unit) {
  if (PlaceholderBanner* banner = BannerWidget(unit)) banner->Show();
}

void StandInAdsSdk::HideBanner(const std::string& unit) {
  if (PlaceholderBanner* banner = BannerWidget(unit)) banner->Hide();
}

// Null for an unknown unit and also once its banner has been destroyed, in which case CreateBanner
// makes a new one.
PlaceholderBanner* StandInAdsSdk::BannerWidget(const std::string& unit) const {
  auto it = _banners.find(unit);
  return it == _banners.end() ? nullptr : it->second.Get();
}

bool StandInAdsSdk::IsBannerShown(const std::string& unit) const {
  const PlaceholderBanner* banner = BannerWidget(unit);
  return banner && banner->IsShown();
}

// Clearing the ad and the completion first drops them unreported: no Hidden, reward or consent
// answer is raised from here.
void StandInAdsSdk::OnDestroy() {
  _showing = Showing{};
  _cmpCompletion = nullptr;
  // The banners live on the windows canvas, which outlives this SDK: they go with it.
  for (auto& [unit, handle] : _banners)
    if (PlaceholderBanner* banner = handle.Get(); banner && !banner->IsBeingDestroyed())
      if (engine::Engine* engine = engine::Engine::TryCurrent()) engine->Destroy(&banner->gameObject());
  _banners.clear();
}

ENGINE_REGISTER_COMPONENT(StandInAdsSdk, "bonebox.StandInAdsSdk")

}  // namespace bonebox
