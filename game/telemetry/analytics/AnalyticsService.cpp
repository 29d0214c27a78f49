/*
 * Turns each game report into a named event with a parameter list and passes it to four back ends
 * that are created on first need. Public operations build the parameters, then go through
 * SendToAbc, SendToB or SendAdEvent, each of which asks KeptBackends first and gives up on null.
 * Ad impressions take the same consent check but go to D alone, with D's own keys. Init is
 * separate from sending: it loads the settings, connects forwarding and starts the back ends, and
 * until it has run with consent the sinks have no forwarder.
 */
#include "game/telemetry/analytics/AnalyticsService.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/serialization/Registration.h"
#include "game/telemetry/backends/HttpForwarder.h"
#include "game/telemetry/backends/JsonlBackends.h"
#include "game/telemetry/backends/JsonlSink.h"

namespace bonebox {

// Each sink is shared between this list and the back end that writes to it, which lets Init attach
// a forwarder after the back ends were built. D alone is held by shared_ptr, because Init's
// continuation needs a weak reference to it.
struct AnalyticsService::Backends {
  std::vector<std::shared_ptr<JsonlSink>> sinks;
  std::unique_ptr<IEventBackend> a;
  std::unique_ptr<IBufferedEventBackend> b;
  std::unique_ptr<IAppEventBackend> c;
  std::shared_ptr<ITypedEventBackend> d;
};

namespace {

// The match is exact and case-sensitive, on the same spellings that NameOf(AdsType) gives.
// "Rewarded" with a capital becomes Undefined, while the event's "ad_type" parameter still carries
// the caller's text.
BackendAdType AdTypeOf(const std::string& adType) {
  if (adType == "interstitial") return BackendAdType::Interstitial;
  if (adType == "rewarded") return BackendAdType::RewardedVideo;
  if (adType == "banner") return BackendAdType::Banner;
  return BackendAdType::Undefined;
}

// Copies the view into an owned string, because AnalyticsValue has no string_view alternative and
// a view does not convert to std::string implicitly.
AnalyticsValue Text(std::string_view text) { return std::string(text); }

}  // namespace

// Keeps a plain pointer without owning the preferences. It is used only as the argument of
// HasDataCollectionConsent, so consent is read from there at each check and not cached here.
void AnalyticsService::Construct(engine::Optional<engine::Preferences> preferences) { _preferences = preferences.Get(); }

// Once a value is set, Init does not read analytics.json. Init uses the settings a single time, so
// a call after a successful Init changes nothing.
void AnalyticsService::SetSettings(AnalyticsSettings settings) { _settings = std::move(settings); }

// Builds all four back ends and their sinks on the first call and returns the same set afterwards.
// It does not check consent itself: KeptBackends and Init, its two callers, do that first.
AnalyticsService::Backends& AnalyticsService::EnsureBackends() {
  if (_backends) return *_backends;
  // The header only declares Backends, and a shared_ptr can be destroyed where the type is
  // incomplete because its deleter is fixed here.
  _backends = std::make_shared<Backends>();
  const auto folder = engine::Paths::StateDir() / "analytics";
  // Each sink is recorded in the list as well as returned. A sink created without this helper
  // would be passed over when Init hands out the forwarder. The name becomes the file name:
  // "backend-a" gives analytics/backend-a.jsonl under the state folder.
  auto sink = [&](const char* name) {
    auto s = std::make_shared<JsonlSink>(folder / (std::string(name) + ".jsonl"));
    _backends->sinks.push_back(s);
    return s;
  };
  _backends->a = std::make_unique<JsonlEventBackend>(sink("backend-a"));
  _backends->b = std::make_unique<JsonlBufferedEventBackend>(sink("backend-b"));
  _backends->c = std::make_unique<JsonlAppEventBackend>(sink("backend-c"));
  _backends->d = std::make_shared<JsonlTypedEventBackend>(sink("backend-d"), engine::Engine::Current().mainThread());
  return *_backends;
}

// Consent is asked for again at every event, so a change in the preference takes effect from the
// next one.
AnalyticsService::Backends* AnalyticsService::KeptBackends() {
  if (HasDataCollectionConsent(_preferences)) return &EnsureBackends();
  // The notice is logged once in the life of the service; without the flag every dropped event
  // would log a line.
  if (!_reportedDropping) {
    _reportedDropping = true;
    engine::log::Info("[ANALYTICS] No consent to data collection yet: events are dropped, not kept");
  }
  return nullptr;
}

// The service keeps ownership of the back end. Callers should ask again for each report, since a
// kept pointer would bypass the consent check.
IEventBackend* AnalyticsService::DirectEventBackend() {
  Backends* kept = KeptBackends();
  return kept ? kept->a.get() : nullptr;
}

// Follows the same ownership and null rule as DirectEventBackend, for B.
IBufferedEventBackend* AnalyticsService::DirectBufferedEventBackend() {
  Backends* kept = KeptBackends();
  return kept ? kept->b.get() : nullptr;
}

// May be called again. Without consent it returns with _started still false, so a later call after
// consent does the work; once started, further calls do nothing.
void AnalyticsService::Init() {
  if (_started) return;
  if (!HasDataCollectionConsent(_preferences)) {
    engine::log::Info("[ANALYTICS] No consent to data collection yet: analytics back ends not started");
    return;
  }
  _started = true;
  Backends& backends = EnsureBackends();
  // Settings given through SetSettings win over the file.
  if (!_settings) _settings = AnalyticsSettings::Load(engine::Paths::ConfigDir() / "analytics.json");
  // With an empty endpoint no forwarder is made, and the sinks are left as EnsureBackends built
  // them.
  if (!_settings->forwardEndpoint.empty()) {
    // One forwarder is shared by all four sinks. It is attached before any back end is started, so
    // the sinks already have it when Start runs.
    auto forwarder = std::make_shared<HttpForwarder>(_settings->forwardEndpoint, _settings->timeoutSeconds,
                                                     engine::Engine::Current().mainThread());
    for (auto& sink : backends.sinks) sink->SetForwarder(forwarder);
  }
  backends.c->Start();
  backends.a->Start();
  backends.a->SubscribeToImpressionRevenue();
  // The continuation may run after the service is gone. A weak reference does not keep D alive,
  // and when lock fails nothing is done.
  std::weak_ptr<ITypedEventBackend> d = backends.d;
  // The bool result is deliberately not read. Collection is switched on from the continuation, so
  // D's log line may come after the two for C and A below.
  backends.d->CheckDependencies().Then([d](const engine::Task<bool>&) {
    // Collection goes on whatever the check reported, as the back end's own guidance says.
    if (auto backend = d.lock()) {
      backend->SetCollectionEnabled(true);
      engine::log::Info("[ANALYTICS] Back end D initialized!");
    }
  });
  engine::log::Info("[ANALYTICS] Back end C initialized!");
  engine::log::Info("[ANALYTICS] Back end A initialized!");
}

// A null list and an empty one are different. Null selects B's overload without parameters, as for
// "spawner_opened"; an empty list, as for "ads_disabled", still goes through the overload with
// parameters. A and C receive the pointer as it is.
void AnalyticsService::SendToAbc(const std::string& name, const AnalyticsParameters* parameters, bool flush,
                                 const std::string& logLine) {
  Backends* kept = KeptBackends();
  if (!kept) return;
  Backends& backends = *kept;
  backends.a->SendEvent(name, parameters);
  if (parameters) backends.b->SendEvent(name, *parameters);
  else backends.b->SendEvent(name);
  // Only B is flushed, and only after it has received this event, so the flush covers it too.
  if (flush) backends.b->Flush();
  backends.c->SendAppEvent(name, parameters);
  if (!logLine.empty()) engine::log::Info(logLine);
}

// For events that only B receives. They are neither flushed nor logged here, and without consent
// they are dropped like the rest.
void AnalyticsService::SendToB(const std::string& name, const AnalyticsParameters& parameters) {
  if (Backends* backends = KeptBackends()) backends->b->SendEvent(name, parameters);
}

void AnalyticsService::SendToB(const std::string& name) {
  if (Backends* backends = KeptBackends()) backends->b->SendEvent(name);
}

// Reports one ad step twice to A, first as a named event and then as a typed ad event, and once
// each to B and C. For example, AdsComplete with "rewarded" and internet true gives A
// "video_ads_ended" and then RewardReceived with RewardedVideo, gives B the text "1", and gives C
// all five parameters.
void AnalyticsService::SendAdEvent(const char* name, AdAction action, const std::string& adType,
                                   const std::string& placement, const std::string& result, bool internet,
                                   const std::string& adNetwork, bool jsonToB, const std::string& logLine) {
  // "internet" is passed as a bool so that the variant keeps it as a boolean; the other four are
  // strings.
  const AnalyticsParameters parameters{{"ad_type", adType},
                                       {"placement", placement},
                                       {"result", result},
                                       {"internet", internet},
                                       {"ad_network", adNetwork}};
  Backends* kept = KeptBackends();
  if (!kept) return;
  Backends& backends = *kept;
  backends.a->SendEvent(name, &parameters);
  backends.a->SendAdEvent(action, AdTypeOf(adType), adNetwork, placement);
  // In the JSON form B receives only the internet flag as text, without the other four parameters.
  if (jsonToB) backends.b->SendEventJson(name, internet ? "1" : "0");
  else backends.b->SendEvent(name, parameters);
  backends.c->SendAppEvent(name, &parameters);
  engine::log::Info(logLine);
}

// ---- events to A, B and C

void AnalyticsService::SendGameStartEvent() {
  // Both numbers are constants. The event is not flushed, unlike the mission and sandbox events.
  const AnalyticsParameters p{{"count", -1}, {"days_since_reg", kDaysSinceRegistration}};
  SendToAbc("game_start", &p, false, "[ANALYTICS] 'GameStart' event sended!");
}

void AnalyticsService::SendMissionStartEvent(const std::string& missionName) {
  // The mission name travels under "level", the key the sandbox events use too, so the event name
  // tells the two apart.
  const AnalyticsParameters p{{"level", missionName}, {"days_since_reg", kDaysSinceRegistration}};
  SendToAbc("mission_start", &p, true, "[ANALYTICS] 'MissionLevelStart' event sended! Mission name: " + missionName);
}

void AnalyticsService::SendMissionCompleteEvent(const std::string& missionName, int spendedTime) {
  // The three ways a mission can end send the same keys and differ in the event name. The time is
  // passed on as given, with no conversion or range check.
  const AnalyticsParameters p{{"level", missionName}, {"time_spent", spendedTime}, {"days_since_reg", kDaysSinceRegistration}};
  SendToAbc("mission_complete", &p, true,
            fmt::format("[ANALYTICS] 'MissionLevelComplete' event sended! Mission name: {0} Spended time: {1}", missionName, spendedTime));
}

void AnalyticsService::SendMissionFailedEvent(const std::string& missionName, int spendedTime) {
  const AnalyticsParameters p{{"level", missionName}, {"time_spent", spendedTime}, {"days_since_reg", kDaysSinceRegistration}};
  SendToAbc("mission_failed", &p, true,
            fmt::format("[ANALYTICS] 'MissionLevelFailed' event sended! Mission name: {0} Spended time: {1}", missionName, spendedTime));
}

void AnalyticsService::SendMissionLeaveEvent(const std::string& missionName, int spendedTime) {
  const AnalyticsParameters p{{"level", missionName}, {"time_spent", spendedTime}, {"days_since_reg", kDaysSinceRegistration}};
  SendToAbc("mission_leave", &p, true,
            fmt::format("[ANALYTICS] 'MissionLevelLeave' event sended! Mission name: {0} Spended time: {1}", missionName, spendedTime));
}

void AnalyticsService::SendPlayerInMainMenuEvent() {
  const AnalyticsParameters p{{"days_since_reg", kDaysSinceRegistration}};
  SendToAbc("main_menu", &p, false, "[ANALYTICS] 'MainMenu' event sended!");
}

void AnalyticsService::SendSandboxStartEvent(const std::string& sadnboxName) {
  const AnalyticsParameters p{{"level", sadnboxName}, {"days_since_reg", kDaysSinceRegistration}};
  SendToAbc("sandbox_start", &p, true, "[ANALYTICS] 'SandboxLevelStart' event sended! Sandbox name: " + sadnboxName);
}

void AnalyticsService::SendSandboxEndEvent(const std::string& sadnboxName, int spendedTime) {
  // Matches "sandbox_start" by the same "level" value and adds the time spent.
  const AnalyticsParameters p{{"level", sadnboxName}, {"time_spent", spendedTime}, {"days_since_reg", kDaysSinceRegistration}};
  SendToAbc("sandbox_end", &p, true,
            fmt::format("[ANALYTICS] 'SandboxLevelExit' event sended! Sandbox name: {0} Spended time: {1}", sadnboxName, spendedTime));
}

void AnalyticsService::SendSpawnerWindowOpenedEvent() {
  // Null rather than an empty list, so B gets the call that takes only a name.
  SendToAbc("spawner_opened", nullptr, true, "[ANALYTICS] 'SandboxSpawnerWindowOpened' event sended!");
}

void AnalyticsService::SendEntitySpawnedEvent(const std::string& entityName) {
  // Not flushed, unlike the opening of the spawner window.
  const AnalyticsParameters p{{"entityName", entityName}};
  SendToAbc("entity_spawned", &p, false, "[ANALYTICS] 'EntitySpawned' event sended! Spawned entity: " + entityName);
}

// The first-day retention report: the name and key are ours, sent like the other session events.
void AnalyticsService::SendFistDayRetention(int hours) {
  const AnalyticsParameters p{{"hours", hours}};
  SendToAbc("first_day_retention", &p, true, fmt::format("[ANALYTICS] 'FirstDayRetention' event sended! Hours: {}", hours));
}

void AnalyticsService::AdsTriggered(const std::string& adType, const std::string& placement, const std::string& result,
                                    bool internet, const std::string& adNetwork) {
  // The three ad reports differ in event name, ad action, log text and the form sent to B. The
  // action here is Request.
  SendAdEvent("video_ads_triggered", AdAction::Request, adType, placement, result, internet, adNetwork, false,
              "[ANALYTICS] 'AdsTriggered' event sended! Ads type: " + adType);
}

void AnalyticsService::AdsStarted(const std::string& adType, const std::string& placement, const std::string& result,
                                  bool internet, const std::string& adNetwork) {
  SendAdEvent("video_ads_started", AdAction::Show, adType, placement, result, internet, adNetwork, false,
              "[ANALYTICS] 'AdsStarted' event sended! Ads type: " + adType);
}

void AnalyticsService::AdsComplete(const std::string& adType, const std::string& placement, const std::string& result,
                                   bool internet, const std::string& adNetwork) {
  // The one caller that asks for B's JSON form.
  SendAdEvent("video_ads_ended", AdAction::RewardReceived, adType, placement, result, internet, adNetwork, true,
              "[ANALYTICS] 'AdsCompleted' event sended! Ads type: " + adType);
}

void AnalyticsService::SendAdsDisabled() {
  // The list is empty but not null, and the empty log line means nothing is logged.
  const AnalyticsParameters p;
  SendToAbc("ads_disabled", &p, false, "");
}

void AnalyticsService::SendDevSupported() {
  const AnalyticsParameters p;
  SendToAbc("dev_supported", &p, false, "");
}

// ---- events to B alone

void AnalyticsService::ItemPurchased(const std::string& id, const std::string& name, int cost) {
  SendToB("item_purshased", {{"item_id", id}, {"item_name", name}, {"cost", cost}});
}

void AnalyticsService::CoinsReceived(int count, CoinsReceivedType type) {
  // The enumeration goes out as its name, so CoinsReceivedType::Shop arrives as "Shop" and not as
  // 0.
  SendToB("coins_received", {{"count", count}, {"from", Text(NameOf(type))}});
}

void AnalyticsService::GameplayTaskCompleted(const std::string& taskName) {
  SendToB("task_completed", {{"task_name", taskName}});
}

void AnalyticsService::VotingOpen() { SendToB("voting_window_open"); }

void AnalyticsService::VotingPressed(const std::string& voteItem) { SendToB("vote", {{"vote_item", voteItem}}); }

void AnalyticsService::ShopOpen() { SendToB("shop_window_open"); }

void AnalyticsService::SendTaskCompleteEvent(TaskID taskID) {
  // Shares the event name "task_completed" with GameplayTaskCompleted. The key tells them apart:
  // "task_id" here, "task_name" there.
  SendToB("task_completed", {{"task_id", Text(NameOf(taskID))}});
}

void AnalyticsService::SendTaskRewardTakedEvent(TaskID taskID, int value) {
  SendToB("task_reward_taked", {{"task_id", Text(NameOf(taskID))}, {"value", value}});
}

void AnalyticsService::SendLocationSavedEvent(LocationSaveType locationSaveType, const std::string& locationName) {
  SendToB("location_saved", {{"location_name", locationName}, {"save_type", Text(NameOf(locationSaveType))}});
}

void AnalyticsService::SendLocationLoadedFromSaveEvent(const std::string& locationName) {
  SendToB("location_loaded_from_save", {{"location_name", locationName}});
}

void AnalyticsService::SendSandboxEntityPanelOpenedEvent(EntityType entityType) {
  SendToB("sandbox_entities_category_selected", {{"category_name", Text(NameOf(entityType))}});
}

void AnalyticsService::SendVotingBannerClickedEvent() { SendToB("mainmenu_voting_banner_click"); }

void AnalyticsService::SendDisableAdsWindowButtonClickedEvent(DisableAdsWindowEvent disableAdsWindowEvent) {
  // The choice made in the window is a parameter, so both buttons share one event name.
  SendToB("disable_ads_window_event", {{"action_type", Text(NameOf(disableAdsWindowEvent))}});
}

void AnalyticsService::RewardWatched(const std::string& takedRewardID) {
  SendToB("reward_watched", {{"reward_type", takedRewardID}});
}

void AnalyticsService::WorkshopSaveDownloadStart(const std::string& saveName) {
  SendToB("workshop_download_start", {{"save_name", saveName}});
}

void AnalyticsService::WorkshopSaveDownloadFinish(const std::string& saveName) {
  SendToB("workshop_download_finish", {{"save_name", saveName}});
}

void AnalyticsService::WorkshopWindowOpen() { SendToB("workshop_window_open"); }

void AnalyticsService::WorkshopGameplayButtonPressed() { SendToB("workshop_gameplaybutton_pressed"); }

void AnalyticsService::UnlockEntityFromMapButtonPressed(const std::string& type, const std::string& entityName) {
  SendToB("unlock_entity_from_map_pressed", {{"unlock_type", type}, {"entity_name", entityName}});
}

// ---- D alone

void AnalyticsService::SendAdImpressionEvent(const AdInfo& adInfo) {
  Backends* backends = KeptBackends();
  if (!backends) return;
  // The keys come from typed_keys, since D does not take AnalyticsParameters. Revenue goes as a
  // double, unconverted, and the currency is always sent as USD.
  backends->d->SendEvent("ad_impression", {{typed_keys::kAdPlatform, adInfo.NetworkPlacement},
                                                  {typed_keys::kAdSource, adInfo.NetworkName},
                                                  {typed_keys::kAdFormat, adInfo.AdFormat},
                                                  {typed_keys::kAdUnitName, adInfo.AdUnitIdentifier},
                                                  {typed_keys::kCurrency, std::string("USD")},
                                                  {typed_keys::kValue, adInfo.Revenue}});
}

// The registered name is a separate string, so renaming the class does not change it.
ENGINE_REGISTER_COMPONENT(AnalyticsService, "bonebox.AnalyticsService")

}  // namespace bonebox
