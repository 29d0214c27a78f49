/*
 * Reads the analytics settings from a JSON file and checks every field before use. The outcome is
 * all or nothing: one bad field discards the whole file.
 */
#include "game/telemetry/analytics/AnalyticsSettings.h"

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Json.h"

namespace bonebox {
namespace {

constexpr std::size_t kMaxSettingsBytes = 64 * 1024;
// The warning below spells out "1 to 60", so change both together.
constexpr long kMaxTimeoutSeconds = 60;

}  // namespace

AnalyticsSettings AnalyticsSettings::Load(const std::filesystem::path& file) {
  AnalyticsSettings settings;
  std::error_code ec;
  // A failed lookup counts as a missing file and gives the defaults without a warning.
  if (!std::filesystem::exists(file, ec)) return settings;
  auto text = engine::files::ReadText(file, kMaxSettingsBytes);
  // Returns fresh defaults, not the partly filled settings. A valid endpoint with a timeout of 61
  // ends as no endpoint and 5 seconds.
  auto reject = [&](const std::string& why) {
    engine::log::Warning("[ANALYTICS] Ignoring \"" + file.string() + "\": " + why);
    return AnalyticsSettings{};
  };
  if (!text) return reject(text.error());
  auto parsed = engine::ParseJson(*text, "the settings", {.maxBytes = kMaxSettingsBytes});
  if (!parsed) return reject(parsed.error());
  const engine::Json& json = *parsed;
  if (!json.is_object()) return reject("not a JSON object");
  if (json.contains("forwardEndpoint")) {
    if (!json["forwardEndpoint"].is_string()) return reject("\"forwardEndpoint\" must be a text");
    settings.forwardEndpoint = json["forwardEndpoint"].get<std::string>();
    // A prefix test at position 0, case-sensitive. Empty text fails it but is accepted below.
    const bool web = settings.forwardEndpoint.rfind("http://", 0) == 0 || settings.forwardEndpoint.rfind("https://", 0) == 0;
    if (!settings.forwardEndpoint.empty() && !web) return reject("\"forwardEndpoint\" must be an http or https address");
  }
  if (json.contains("timeoutSeconds")) {
    if (!json["timeoutSeconds"].is_number_integer()) return reject("\"timeoutSeconds\" must be a whole number");
    const long timeout = json["timeoutSeconds"].get<long>();
    if (timeout < 1 || timeout > kMaxTimeoutSeconds) return reject("\"timeoutSeconds\" must be 1 to 60");
    settings.timeoutSeconds = timeout;
  }
  return settings;
}

}  // namespace bonebox
