#pragma once
// The four analytics back ends, each described by what the analytics service asks of it.
#include <string>

#include "engine/core/Task.h"
#include "game/telemetry/analytics/AnalyticsParameters.h"

namespace bonebox {

enum class AdAction { Request, Show, RewardReceived };
enum class BackendAdType { Interstitial, RewardedVideo, Banner, Undefined };

// A: named events with an optional map, ad events, and the ads service's revenue reports.
class IEventBackend {
 public:
  virtual ~IEventBackend() = default;
  virtual void Start() = 0;
  // `parameters` null: the name alone.
  virtual void SendEvent(const std::string& name, const AnalyticsParameters* parameters) = 0;
  virtual void SendAdEvent(AdAction action, BackendAdType type, const std::string& network,
                           const std::string& placement) = 0;
  virtual void SubscribeToImpressionRevenue() = 0;
};

// B: named events alone, with a map or with one JSON text; a flush sends its buffer at once.
class IBufferedEventBackend {
 public:
  virtual ~IBufferedEventBackend() = default;
  virtual void SendEvent(const std::string& name) = 0;
  virtual void SendEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
  virtual void SendEventJson(const std::string& name, const std::string& json) = 0;
  virtual void Flush() = 0;
};

// C: named application events without a numeric value, with a map or none.
class IAppEventBackend {
 public:
  virtual ~IAppEventBackend() = default;
  virtual void Start() = 0;
  virtual void SendAppEvent(const std::string& name, const AnalyticsParameters* parameters) = 0;
};

// D: typed parameters under its standard keys; collects only once switched on.
class ITypedEventBackend {
 public:
  virtual ~ITypedEventBackend() = default;
  // Completes (on the main thread) with whether the dependencies are usable.
  virtual engine::Task<bool> CheckDependencies() = 0;
  virtual void SetCollectionEnabled(bool enabled) = 0;
  virtual void SendEvent(const std::string& name, const TypedParameters& parameters) = 0;
};

// Back end D's standard parameter keys.
namespace typed_keys {
inline constexpr const char* kAdPlatform = "ad_platform";
inline constexpr const char* kAdSource = "ad_source";
inline constexpr const char* kAdFormat = "ad_format";
inline constexpr const char* kAdUnitName = "ad_unit_name";
inline constexpr const char* kCurrency = "currency";
inline constexpr const char* kValue = "value";
}  // namespace typed_keys

}  // namespace bonebox
