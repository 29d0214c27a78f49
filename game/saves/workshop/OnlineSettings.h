#pragma once
// Where the online services look, kept out of the code: the data asset "Online/OnlineSettings".
// The storage locations are the endpoint addresses of the workshop's main and test storage; the
// local stand-ins of the cloud live in a folder under the data folder, seeded from the content.
// No key or credential belongs here: the stand-ins need none, and the workshop server takes none.
//
// With a server address (the "ServerAddress" field, or the BONEBOX_WORKSHOP_SERVER environment
// variable, which wins so a deployment or a test can point the game elsewhere without touching
// the content), the cloud is that server instead of the stand-ins, and each storage location
// names the server's bucket of the same last name: "local://workshop-main" is its bucket
// "workshop-main".
#include <cstdint>
#include <string>

#include "engine/core/Asset.h"

namespace bonebox {

class OnlineSettings : public engine::Asset {
 public:
  static constexpr const char* kAddress = "Online/OnlineSettings";
  // A downloaded archive is fetched whole into memory, so it is capped well below what a device
  // can hold.
  static constexpr std::uint64_t kDefaultMaxArchiveBytes = 64ull * 1024 * 1024;
  static constexpr std::uint64_t kHighestMaxArchiveBytes = 1024ull * 1024 * 1024;
  static constexpr const char* kServerVariable = "BONEBOX_WORKSHOP_SERVER";
  static constexpr long kDefaultTimeoutSeconds = 20;
  static constexpr long kHighestTimeoutSeconds = 300;

  std::string MainStorageLocation;
  std::string TestStorageLocation;
  std::uint64_t MaxArchiveBytes = kDefaultMaxArchiveBytes;
  // The workshop's mode when the game starts; only the developer switch changes it later.
  bool TestMode = false;
  // The local cloud's folder name under the data folder, and its seed under the content folder.
  std::string LocalCloudFolder = "Cloud";
  std::string LocalCloudSeed = "Online/Seed";
  // "http://host:port" or "https://host"; empty: the local stand-ins.
  std::string ServerAddress;
  // How long one document request to the server may take in all, and how long a file download
  // may stall (connecting is capped at 5 s).
  long RequestTimeoutSeconds = kDefaultTimeoutSeconds;

  bool UsesServer() const { return !ServerAddress.empty(); }
  // The storage location to request for the main or the test storage.
  std::string StorageLocation(bool test) const;

  // Out-of-range values are logged and put back to their defaults; the environment's server
  // address is taken here.
  void OnLoaded() override;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("MainStorageLocation", &OnlineSettings::MainStorageLocation);
    f.Field("TestStorageLocation", &OnlineSettings::TestStorageLocation);
    f.Field("MaxArchiveBytes", &OnlineSettings::MaxArchiveBytes);
    f.Field("TestMode", &OnlineSettings::TestMode);
    f.Field("LocalCloudFolder", &OnlineSettings::LocalCloudFolder);
    f.Field("LocalCloudSeed", &OnlineSettings::LocalCloudSeed);
    f.Field("ServerAddress", &OnlineSettings::ServerAddress);
    f.Field("RequestTimeoutSeconds", &OnlineSettings::RequestTimeoutSeconds);
  }
};

}  // namespace bonebox
