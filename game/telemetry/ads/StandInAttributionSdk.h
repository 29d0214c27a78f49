#pragma once
// The attribution service of this build: it sends nothing anywhere. It keeps the revenues it is
// told of (for diagnostics and tests) and logs each one. Like the platform's service it takes
// revenues only once initialised, started and its ad-revenue module started; earlier reports
// are dropped with a warning.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/telemetry/ads/AttributionSdk.h"

namespace bonebox {

class StandInAttributionSdk : public engine::Component, public AttributionSdk {
 public:
  void InitSdk(const std::string& devKey, const std::string& appId) override;
  void StartSdk() override;
  void StartAdRevenue() override;
  bool IsAdRevenueStarted() const override { return _adRevenueStarted; }
  void LogAdRevenue(const AdRevenue& adRevenue) override;

  bool IsStarted() const { return _started; }
  const std::string& devKey() const { return _devKey; }
  const std::vector<AdRevenue>& loggedRevenues() const { return _logged; }

 private:
  std::string _devKey;
  bool _initialized = false;
  bool _started = false;
  bool _adRevenueStarted = false;
  std::vector<AdRevenue> _logged;
};

}  // namespace bonebox
