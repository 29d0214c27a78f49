/*
 * Starts the attribution SDK at most once, and only after consent to data collection. Start either
 * goes straight to StartAttribution or subscribes to the consent event, whose handler ends the
 * wait and then starts. OnDestroy ends a wait still pending, because the event is a static that
 * outlives this component and its handler captures this.
 */
#include "game/telemetry/ads/AttributionStarter.h"

#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/telemetry/ads/DataCollectionConsent.h"

namespace bonebox {

void AttributionStarter::Start() {
  if (HasDataCollectionConsent(_preferences)) {
    StartAttribution();
    return;
  }
  engine::log::Info("[ATTRIBUTION] No consent to data collection yet: the attribution service waits for it");
  _waiting = true;
  _consentGiven = DataCollectionConsentGiven().Subscribe([this] {
    StopWaiting();
    StartAttribution();
  });
}

void AttributionStarter::StopWaiting() {
  if (!_waiting) return;
  DataCollectionConsentGiven().Unsubscribe(_consentGiven);
  _consentGiven = {};
  _waiting = false;
}

void AttributionStarter::OnDestroy() { StopWaiting(); }

void AttributionStarter::StartAttribution() {
  if (_started) return;
  AttributionSdk* sdk = _sdk.Get();
  if (!sdk) {
    engine::log::Error("[ATTRIBUTION] No attribution service is set on the starter: ad revenue is not attributed");
    return;
  }
  const AttributionSettings* settings = _settings.get();
  // A key set in code wins over the asset. With neither, the default-constructed _ownDevKey has
  // length 0 and fails the check below.
  const std::string& devKey = _hasOwnDevKey ? _ownDevKey : (settings ? settings->DEV_KEY : _ownDevKey);
  if (!AttributionSettings::IsValidDevKey(devKey)) {
    engine::log::Error("[ATTRIBUTION] DEV_KEY is not 22 letters and digits: the attribution service is not started");
    return;
  }
  sdk->InitSdk(devKey, "");
  sdk->StartSdk();
  sdk->StartAdRevenue();
  // Set only after all three calls, so an attempt that returned early can be repeated.
  _started = true;
  engine::log::Info("[ATTRIBUTION] Attribution service started");
}

ENGINE_REGISTER_COMPONENT(AttributionStarter, "bonebox.AttributionStarter")

}  // namespace bonebox
