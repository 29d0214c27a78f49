/*
 * Sends the analytics of one test into a random temporary folder and reads back what each back end
 * wrote there, one JSON record to a line. The paths and the consent are set before the service is
 * created, and Event and AppEvent build the records a test expects to find.
 */
#pragma once
// An analytics service writing into a state folder of its own, with consent given, and readers
// for what each back end's sink received.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Preferences.h"
#include "engine/serialization/Json.h"
#include "game/telemetry/analytics/AnalyticsService.h"

namespace bonebox::testing {

class AnalyticsFixture : public ::testing::Test {
 protected:
  AnalyticsFixture() {
    std::random_device rd;
    _dir = std::filesystem::temp_directory_path() / ("bonebox-analytics-" + std::to_string(rd()) + std::to_string(rd()));
    engine::Paths::SetStateDir(_dir / "state");
    engine::Paths::SetConfigDir(_dir / "config");
    _preferences.SetInt(AnalyticsService::kConsentKey, 1);
    _service = _engine.CreateGameObject("Context")->AddComponent<AnalyticsService>();
    _service->Construct(&_preferences);
  }
  ~AnalyticsFixture() override {
    std::error_code ec;
    // The error-code form does not throw on a failed removal, which would end the program if it
    // left a destructor.
    std::filesystem::remove_all(_dir, ec);
  }

  // Every record the back end's sink received, in order; "a" to "d".
  std::vector<engine::Json> Records(char backend) const {
    std::vector<engine::Json> out;
    std::ifstream in(_dir / "state" / "analytics" / (std::string("backend-") + backend + ".jsonl"));
    // A file that was never written gives an empty list, so a test can check that a back end
    // received nothing.
    for (std::string line; std::getline(in, line);) out.push_back(engine::Json::parse(line));
    return out;
  }

  std::filesystem::path _dir;
  engine::Preferences _preferences{std::filesystem::temp_directory_path() / "bonebox-unused-prefs.json"};
  engine::Engine _engine;
  AnalyticsService* _service = nullptr;
};

inline engine::Json Event(const std::string& name, engine::Json parameters) {
  engine::Json e{{"call", "event"}, {"name", name}};
  // Null leaves the "parameters" key out, while an empty object is kept as {}. The two expect
  // different records.
  if (!parameters.is_null()) e["parameters"] = std::move(parameters);
  return e;
}

// Same as Event but for the call name, which is how the records of back end c are marked.
inline engine::Json AppEvent(const std::string& name, engine::Json parameters) {
  engine::Json e{{"call", "app_event"}, {"name", name}};
  if (!parameters.is_null()) e["parameters"] = std::move(parameters);
  return e;
}

}  // namespace bonebox::testing
