/*
 * Builds the JSON text for back end B and sends one report to both back ends. Each call goes
 * through a single lookup of the service, whose result later calls reuse.
 */
#include "game/meta/sceneanalytics/DirectAnalytics.h"

#include "engine/core/Engine.h"
#include "engine/serialization/Json.h"
#include "game/telemetry/analytics/AnalyticsService.h"

namespace bonebox {

namespace {

// Invalid UTF-8 is replaced rather than thrown on: a report never stops the game.
std::string Quoted(const std::string& value) {
  // The library adds the surrounding quotes itself, and non-ASCII characters are written as they
  // are rather than escaped.
  return engine::Json(value).dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

}  // namespace

std::string JsonTextOfMembers(const JsonTextMembers& members) {
  std::string text = "{";
  for (size_t i = 0; i < members.size(); ++i) {
    if (i > 0) text += ", ";
    text += Quoted(members[i].first) + ":" + Quoted(members[i].second);
  }
  return text + "}";
}

AnalyticsService* DirectAnalytics::Service() {
  if (!_searched) {
    // Set before the search, so a search that finds nothing isn't repeated: later reports from
    // this object are then dropped.
    _searched = true;
    _service = engine::Engine::Current().FindObjectOfType<AnalyticsService>(true);
  }
  return _service.Get();
}

void DirectAnalytics::Send(const std::string& name, const AnalyticsParameters& parameters, const std::string& json,
                           bool flush) {
  AnalyticsService* service = Service();
  if (!service) return;
  // Either back end may be null by itself, and the other still gets the report.
  if (IEventBackend* a = service->DirectEventBackend()) a->SendEvent(name, &parameters);
  if (IBufferedEventBackend* b = service->DirectBufferedEventBackend()) {
    b->SendEventJson(name, json);
    if (flush) b->Flush();
  }
}

}  // namespace bonebox
