/*
 * Keeps a chain of flags in which each step needs the one before: InitSdk, StartSdk,
 * StartAdRevenue, then LogAdRevenue. A call made too early logs a warning and changes nothing, and
 * it is not remembered, so the caller has to repeat it once the earlier step is done.
 */
#include "game/telemetry/ads/StandInAttributionSdk.h"

#include <fmt/format.h>

#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

void StandInAttributionSdk::InitSdk(const std::string& devKey, const std::string&) {
  _devKey = devKey;
  _initialized = true;
  engine::log::Info("[ATTRIBUTION] Stand-in attribution service initialised (nothing is sent)");
}

void StandInAttributionSdk::StartSdk() {
  if (!_initialized) {
    engine::log::Warning("[ATTRIBUTION] Start before initialisation: ignored");
    return;
  }
  _started = true;
}

// Checking _started is enough, since StartSdk sets it only after initialisation.
void StandInAttributionSdk::StartAdRevenue() {
  if (!_started) {
    engine::log::Warning("[ATTRIBUTION] The ad-revenue module needs a started service: not started");
    return;
  }
  _adRevenueStarted = true;
}

void StandInAttributionSdk::LogAdRevenue(const AdRevenue& adRevenue) {
  if (!_adRevenueStarted) {
    engine::log::Warning("[ATTRIBUTION] Ad revenue before the ad-revenue module started: dropped");
    return;
  }
  // Accepted revenues are kept in the order they arrive, and nothing here removes them.
  _logged.push_back(adRevenue);
  engine::log::Info(fmt::format("[ATTRIBUTION] Ad revenue {} {} from {} through {}", adRevenue.revenue,
                                adRevenue.currency, adRevenue.monetizationNetwork, adRevenue.mediationNetwork));
}

ENGINE_REGISTER_COMPONENT(StandInAttributionSdk, "bonebox.StandInAttributionSdk")

}  // namespace bonebox
