#pragma once
// Analytics configuration, kept out of the code: "analytics.json" in the config folder.
//
//   { "forwardEndpoint": "https://collector.example/events", "timeoutSeconds": 5 }
//
// No file, or an empty endpoint, keeps forwarding off (the default): reports stay on the device.
#include <filesystem>
#include <string>

namespace bonebox {

struct AnalyticsSettings {
  std::string forwardEndpoint;
  long timeoutSeconds = 5;

  // A missing file gives the defaults; a file that is not valid settings is reported and ignored.
  static AnalyticsSettings Load(const std::filesystem::path& file);
};

}  // namespace bonebox
