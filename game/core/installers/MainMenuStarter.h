#pragma once
// On the main-menu scene: the launch bookkeeping, every time the main menu is entered.
// - The first entry stores its date and time as ISO-8601 UTC text ("2024-05-01T12:34:56Z"), so it
//   reads back the same whatever the locale; a later entry between 24 and 48 hours after it sends
//   the first-day retention event once. A stored text that does not parse is logged and counts
//   as nothing to send, so the checks after it still run.
// - A selected skin that is not unlocked (or has no record) is replaced by the default one.
#include <chrono>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/di/Dependencies.h"

namespace engine {
class Preferences;
}

namespace bonebox {

class IFileManagementService;

class IAnalyticsService;
class IPersistanceDataService;
class IStaticDataService;

class MainMenuStarter : public engine::Component {
 public:
  static constexpr const char* kFirstLaunchDate = "FirstLaunchDate";
  static constexpr const char* kFirstLaunchDateSended = "FirstLaunchDateSended";

  void Construct(IAnalyticsService* analyticsService, IPersistanceDataService* persistanceDataService,
                 IStaticDataService* staticDataService, engine::Preferences* preferences,
                 engine::Optional<IFileManagementService> fileManagementService);
  void Start() override;

  static std::string FormatUtc(std::chrono::system_clock::time_point time);
  static std::optional<std::chrono::system_clock::time_point> ParseUtc(const std::string& text);

 private:
  void CheckRetentionEvent();
  void CheckPlayerSkinAllowed();

  IAnalyticsService* _analyticsService = nullptr;
  IPersistanceDataService* _persistanceDataService = nullptr;
  IStaticDataService* _staticDataService = nullptr;
  engine::Preferences* _preferences = nullptr;
  IFileManagementService* _fileManagementService = nullptr;
};

}  // namespace bonebox
