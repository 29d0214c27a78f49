/*
 * Runs three steps from Start: the retention check, the skin check, then the set-up of the save
 * folders. All of them work on the pointers that Construct stores, so injection has to come first.
 * What must survive between runs sits in two preference keys, the first launch date and the sent
 * mark. The date is written with FormatUtc and read back on a later entry with ParseUtc, so the
 * two must keep to the same format.
 */
#include "game/core/installers/MainMenuStarter.h"

#include <cstdio>
#include <ctime>

#include <fmt/format.h>

#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/serialization/Registration.h"
#include "game/core/catalogue/CharacterSkin.h"
#include "game/core/catalogue/IStaticDataService.h"
#include "game/core/services/IPersistanceDataService.h"
#include "game/saves/IFileManagementService.h"
#include "game/telemetry/analytics/IAnalyticsService.h"

namespace bonebox {

void MainMenuStarter::Construct(IAnalyticsService* analyticsService, IPersistanceDataService* persistanceDataService,
                                IStaticDataService* staticDataService, engine::Preferences* preferences,
                                engine::Optional<IFileManagementService> fileManagementService) {
  _fileManagementService = fileManagementService;
  _analyticsService = analyticsService;
  _persistanceDataService = persistanceDataService;
  _staticDataService = staticDataService;
  _preferences = preferences;
}

std::string MainMenuStarter::FormatUtc(std::chrono::system_clock::time_point time) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  // With a four-digit year the text is 20 characters, so it fits the buffer with its terminator.
  // Fractions of a second are dropped.
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

std::optional<std::chrono::system_clock::time_point> MainMenuStarter::ParseUtc(const std::string& text) {
  std::tm utc{};
  int consumed = 0;
  // %n stores how many characters were read and does not count towards the 6. Comparing it with
  // the length rejects trailing text, and a missing Z too: "2024-05-01T12:34:56" fills all six
  // fields but leaves consumed at 0, not 19.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2dZ%n", &utc.tm_year, &utc.tm_mon, &utc.tm_mday, &utc.tm_hour,
                  &utc.tm_min, &utc.tm_sec, &consumed) != 6 ||
      consumed != static_cast<int>(text.size()))
    return std::nullopt;
  // timegm rolls excess values over instead of failing, so month 13 would become January of the
  // next year; hence the check first. Second 60 is let through as a leap second.
  if (utc.tm_mon < 1 || utc.tm_mon > 12 || utc.tm_mday < 1 || utc.tm_mday > 31 || utc.tm_hour > 23 || utc.tm_min > 59 ||
      utc.tm_sec > 60)
    return std::nullopt;
  // std::tm counts years from 1900 and months from 0: 2024-05 becomes 124 and 4.
  utc.tm_year -= 1900;
  utc.tm_mon -= 1;
  const std::time_t seconds = timegm(&utc);
  if (seconds == static_cast<std::time_t>(-1)) return std::nullopt;
  return std::chrono::system_clock::from_time_t(seconds);
}

void MainMenuStarter::Start() {
  CheckRetentionEvent();
  CheckPlayerSkinAllowed();
  if (_fileManagementService) _fileManagementService->Init();  // the save folders
}

void MainMenuStarter::CheckRetentionEvent() {
  const auto now = std::chrono::system_clock::now();
  // The first entry only stores the date; with no time elapsed there is nothing to send yet.
  if (!_preferences->HasKey(kFirstLaunchDate)) {
    const std::string stamp = FormatUtc(now);
    engine::log::Info("[LAUNCH] Has no 'FirstLaunchDate' field. It's first launch: " + stamp);
    _preferences->SetString(kFirstLaunchDate, stamp);
    _preferences->Save();
    return;
  }
  if (_preferences->HasKey(kFirstLaunchDateSended) && _preferences->GetInt(kFirstLaunchDateSended) == 1) {
    engine::log::Info("[LAUNCH] No need send event. 'FirstDayRetention' already sended");
    return;
  }
  const std::string stored = _preferences->GetString(kFirstLaunchDate);
  const auto first = ParseUtc(stored);
  if (!first) {
    engine::log::Warning("[LAUNCH] 'FirstLaunchDate' is not a date: \"" + stored + "\"; no retention event is sent");
    return;
  }
  const double hours = std::chrono::duration<double, std::ratio<3600>>(now - *first).count();
  // Both bounds are exclusive and the cast truncates: 30.5 hours is in range and reports 30. From
  // 48 hours on, the else branch is taken at every entry and the event is not sent.
  if (hours > 24.0 && hours < 48.0) {
    _analyticsService->SendFistDayRetention(static_cast<int>(hours));
    // The mark makes every later entry return early, before the date is even parsed.
    _preferences->SetInt(kFirstLaunchDateSended, 1);
    _preferences->Save();
    engine::log::Info(fmt::format("[LAUNCH] 'FirstDayRetention' event sended! Hours count {}", hours));
  } else {
    engine::log::Info(fmt::format("[LAUNCH] Total hours out of range. Hours count: {}", hours));
  }
}

void MainMenuStarter::CheckPlayerSkinAllowed() {
  const SkinID selected = _persistanceDataService->GetSelectedPlayerSkin();
  CharacterSkin* record = nullptr;
  for (CharacterSkin* skin : _staticDataService->GetAllCharacterSkins())
    if (skin && skin->SkinID == selected) {
      record = skin;
      break;
    }
  const std::string_view status = record ? NameOf(record->Status()) : std::string_view("none");
  engine::log::Info(fmt::format("[SKINS] Current player skin is {} and it status is {}", NameOf(selected), status));
  // The null test must stay first, as it guards the Status call. A missing record is treated like
  // a locked skin.
  if (!record || record->Status() != EntityStatus::Unlocked) {
    _persistanceDataService->SaveSelectedPlayerSkin(SkinID::Player);
    engine::log::Info("[SKINS] Current player skin changed to default");
  }
}

ENGINE_REGISTER_COMPONENT(MainMenuStarter, "bonebox.MainMenuStarter")

}  // namespace bonebox
