#include "game/saves/workshop/OnlineSettings.h"

#include <cstdlib>

#include "engine/net/HttpCloudFileStorage.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

void OnlineSettings::OnLoaded() {
  if (MaxArchiveBytes == 0 || MaxArchiveBytes > kHighestMaxArchiveBytes) {
    engine::log::Warning("[WORKSHOP] \"MaxArchiveBytes\" must be 1 to " + std::to_string(kHighestMaxArchiveBytes) +
                         ": using the default");
    MaxArchiveBytes = kDefaultMaxArchiveBytes;
  }
  if (!engine::files::IsValidName(LocalCloudFolder)) {
    engine::log::Warning("[WORKSHOP] \"LocalCloudFolder\" must be one plain folder name: using \"Cloud\"");
    LocalCloudFolder = "Cloud";
  }
  if (RequestTimeoutSeconds < 1 || RequestTimeoutSeconds > kHighestTimeoutSeconds) {
    engine::log::Warning("[WORKSHOP] \"RequestTimeoutSeconds\" must be 1 to " + std::to_string(kHighestTimeoutSeconds) +
                         ": using the default");
    RequestTimeoutSeconds = kDefaultTimeoutSeconds;
  }
  if (const char* server = std::getenv(kServerVariable)) ServerAddress = server;
  if (!ServerAddress.empty() && !ServerAddress.starts_with("http://") && !ServerAddress.starts_with("https://")) {
    engine::log::Warning("[WORKSHOP] The server address \"" + ServerAddress +
                         "\" is neither http:// nor https://: using the local stand-ins");
    ServerAddress.clear();
  }
  if (MainStorageLocation.empty() || TestStorageLocation.empty())
    engine::log::Warning("[WORKSHOP] A storage location is not configured: its downloads will fail");
}

std::string OnlineSettings::StorageLocation(bool test) const {
  const std::string& configured = test ? TestStorageLocation : MainStorageLocation;
  if (!UsesServer()) return configured;
  const std::size_t slash = configured.find_last_of('/');
  return engine::net::HttpCloudFileStorage::BucketLocation(
      ServerAddress, slash == std::string::npos ? configured : configured.substr(slash + 1));
}

}  // namespace bonebox

ENGINE_REGISTER_ASSET(bonebox::OnlineSettings, "bonebox.OnlineSettings")
