#include "game/saves/workshop/OnlineSettings.h"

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
  if (MainStorageLocation.empty() || TestStorageLocation.empty())
    engine::log::Warning("[WORKSHOP] A storage location is not configured: its downloads will fail");
}

}  // namespace bonebox

ENGINE_REGISTER_ASSET(bonebox::OnlineSettings, "bonebox.OnlineSettings")
