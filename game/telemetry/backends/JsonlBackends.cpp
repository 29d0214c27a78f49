/*
 * Turns each back end call into one JSON object tagged with a "call" field and appends it to the
 * sink the back end holds. The helpers at the top convert parameter maps and enum values for the
 * records. The only state kept between calls is the typed back end's collection flag, which is
 * recorded with its events.
 */
#include "game/telemetry/backends/JsonlBackends.h"

#include "engine/core/MainThreadQueue.h"

namespace bonebox {
namespace {

// Visiting the variant keeps each value's own type, so a number is not turned into text. Starting
// from object() makes an empty map come out as {} and not as null.
engine::Json ToJson(const AnalyticsParameters& parameters) {
  engine::Json out = engine::Json::object();
  for (const auto& [key, value] : parameters)
    std::visit([&out, &k = key](const auto& v) { out[k] = v; }, value);
  return out;
}

const char* NameOf(AdAction action) {
  switch (action) {
    case AdAction::Request: return "request";
    case AdAction::Show: return "show";
    case AdAction::RewardReceived: return "reward_received";
  }
  return "";
}

const char* NameOf(BackendAdType type) {
  switch (type) {
    case BackendAdType::Interstitial: return "interstitial";
    case BackendAdType::RewardedVideo: return "rewarded_video";
    case BackendAdType::Banner: return "banner";
    case BackendAdType::Undefined: return "undefined";
  }
  return "";
}

}  // namespace

void JsonlEventBackend::Start() { _sink->Append({{"call", "start"}}); }

void JsonlEventBackend::SendEvent(const std::string& name, const AnalyticsParameters* parameters) {
  engine::Json record{{"call", "event"}, {"name", name}};
  // A null pointer leaves the field out, while an empty map writes "parameters":{}, so the two can
  // be told apart in the file.
  if (parameters) record["parameters"] = ToJson(*parameters);
  _sink->Append(record);
}

void JsonlEventBackend::SendAdEvent(AdAction action, BackendAdType type, const std::string& network,
                                    const std::string& placement) {
  _sink->Append({{"call", "ad_event"},
                 {"action", NameOf(action)},
                 {"ad_type", NameOf(type)},
                 {"network", network},
                 {"placement", placement}});
}

void JsonlEventBackend::SubscribeToImpressionRevenue() { _sink->Append({{"call", "subscribe_impression_revenue"}}); }

void JsonlBufferedEventBackend::SendEvent(const std::string& name) { _sink->Append({{"call", "event"}, {"name", name}}); }

void JsonlBufferedEventBackend::SendEvent(const std::string& name, const AnalyticsParameters& parameters) {
  _sink->Append({{"call", "event"}, {"name", name}, {"parameters", ToJson(parameters)}});
}

// The text is stored as a string and not parsed, so malformed JSON is kept too, and {"a":1} is
// written as "{\"a\":1}".
void JsonlBufferedEventBackend::SendEventJson(const std::string& name, const std::string& json) {
  _sink->Append({{"call", "event"}, {"name", name}, {"json", json}});
}

void JsonlBufferedEventBackend::Flush() { _sink->Append({{"call", "flush"}}); }

void JsonlAppEventBackend::Start() { _sink->Append({{"call", "start"}}); }

void JsonlAppEventBackend::SendAppEvent(const std::string& name, const AnalyticsParameters* parameters) {
  engine::Json record{{"call", "app_event"}, {"name", name}};
  if (parameters) record["parameters"] = ToJson(*parameters);
  _sink->Append(record);
}

engine::Task<bool> JsonlTypedEventBackend::CheckDependencies() {
  _sink->Append({{"call", "check_dependencies"}});
  // Shared, because the queued closure still needs the source after this method has returned.
  auto done = std::make_shared<engine::TaskCompletionSource<bool>>();
  _mainThread.Post([done] { done->SetResult(true); });
  return done->GetTask();
}

void JsonlTypedEventBackend::SetCollectionEnabled(bool enabled) {
  _collecting = enabled;
  _sink->Append({{"call", "set_collection_enabled"}, {"enabled", enabled}});
}

void JsonlTypedEventBackend::SendEvent(const std::string& name, const TypedParameters& parameters) {
  // An array of entries rather than an object, so the order of the parameters is kept. A double
  // 0.5 under the key "value" becomes {"key":"value","type":"double","value":0.5}, with the fields
  // in whatever order the JSON type gives them.
  engine::Json list = engine::Json::array();
  for (const auto& [key, value] : parameters) {
    engine::Json p{{"key", key}};
    if (const auto* text = std::get_if<std::string>(&value)) {
      p["type"] = "text";
      p["value"] = *text;
    } else {
      p["type"] = "double";
      p["value"] = std::get<double>(value);
    }
    list.push_back(std::move(p));
  }
  // Like the real back end, nothing is collected before collection is switched on.
  _sink->Append({{"call", "event"}, {"name", name}, {"collected", _collecting}, {"parameters", std::move(list)}});
}

}  // namespace bonebox
