#pragma once
// Reports that go straight to back ends A and B, past whichever analytics service is bound: a
// level's start and end and the main menu. Back end B takes these as one JSON object whose
// member values are all text, written with no space after a colon and one after each comma; the
// JSON library writes every key and value, so a text with quotes or backslashes stays valid.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "game/telemetry/analytics/AnalyticsParameters.h"

namespace bonebox {

class AnalyticsService;

using JsonTextMembers = std::vector<std::pair<std::string, std::string>>;

// {"a":"1", "b":"2"}
std::string JsonTextOfMembers(const JsonTextMembers& members);

// The analytics service component of the running game, found once and then kept weakly, so a
// report made while the game shuts down finds nothing rather than a dead service.
class DirectAnalytics {
 public:
  // Sends `name` to back end A with `parameters` and to back end B with `json`; a flush of B
  // after when asked. Nothing is sent without the service or the player's consent.
  void Send(const std::string& name, const AnalyticsParameters& parameters, const std::string& json, bool flush);

 private:
  AnalyticsService* Service();
  engine::Handle<AnalyticsService> _service;
  bool _searched = false;
};

}  // namespace bonebox
