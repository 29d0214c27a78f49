#pragma once
// The attribution service as the game uses it: initialised with the developer key, started, its
// ad-revenue module started, and then told of every ad revenue the ads SDK reports. The
// platform's service is not on this machine; StandInAttributionSdk implements this contract.
#include <map>
#include <string>

namespace bonebox {

// One ad revenue as the attribution service takes it.
struct AdRevenue {
  std::string monetizationNetwork;  // the network that paid
  std::string mediationNetwork;     // the ads mediation service that showed the ad
  double revenue = 0.0;
  std::string currency;             // "USD"
  std::map<std::string, std::string> additionalParameters;
};

class AttributionSdk {
 public:
  virtual ~AttributionSdk() = default;

  virtual void InitSdk(const std::string& devKey, const std::string& appId) = 0;
  virtual void StartSdk() = 0;
  virtual void StartAdRevenue() = 0;
  virtual bool IsAdRevenueStarted() const = 0;
  virtual void LogAdRevenue(const AdRevenue& adRevenue) = 0;
};

}  // namespace bonebox
