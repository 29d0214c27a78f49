/*
 * Runs the workshop and voting services over the real HTTP clients against a server on loopback,
 * and checks how the settings choose the server address. SetUp fills and starts the server; a test
 * then starts a request and drains the main-thread queue until it ends, because the answers are
 * delivered through that queue. Downloads land in the shared fixture's file service and data
 * folder, so the result can be checked on disk. The last test needs no server and works on an
 * environment variable of the process.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/HttpCloudDocumentStore.h"
#include "engine/net/HttpCloudFileStorage.h"
#include "engine/platform/Log.h"
#include "game/saves/voting/VotingService.h"
#include "tests/engine/net/LoopbackWorkshop.h"
#include "tests/game/online/WorkshopFixture.h"

namespace bonebox {
namespace {

namespace fs = std::filesystem;
using engine::testing::Await;
using engine::testing::LoopbackWorkshop;

// The workshop and the vote over the real HTTP clients, against the server on loopback.
class WorkshopServerTest : public testing::WorkshopTest {
 protected:
  struct ServerSettings : OnlineSettings {
    explicit ServerSettings(const std::string& address) {
      MainStorageLocation = "local://workshop-main";
      TestStorageLocation = "local://workshop-test";
      MaxArchiveBytes = 64 * 1024;
      // Set directly, without OnLoaded, so the environment variable has no say in which server
      // these tests use.
      ServerAddress = address;
    }
  };

  void SetUp() override {
    _server.Document(WorkshopService::kManifestCollection, "Shared", R"({"reward": true})");
    // Archive removes its working folder again, so the data folder holds no zip when a test
    // begins.
    const std::vector<std::uint8_t> archive = Archive("Shared", "city");
    _server.File("workshop-main", WorkshopService::ArchivePath("Shared"), std::string(archive.begin(), archive.end()));
    _server.File("workshop-main", WorkshopService::PreviewPath("Shared"), "png");
    _server.Document(VotingService::kCollection, "Camaro", R"({"Count": 3})");
    _server.Start();
  }

  // Drains the main-thread queue until `done`; fails after ten seconds.
  void DrainUntil(const std::function<bool()>& done) {
    // A steady clock keeps the limit right even if the system time changes during the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      // ASSERT leaves only this helper, not the test that called it, so the checks after the wait
      // still run.
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the requests did not end";
      // Sleeps only when the queue was empty, so a run of waiting callbacks is handled without
      // pauses.
      if (_queue.Drain() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // The listing cannot complete without Await, which drains the queue the HTTP store answers on.
  std::vector<WorkshopMapSavePreview> ListRemote() {
    auto listing = _remote.GetMapSavesPreviews();
    EXPECT_TRUE(Await(_queue, listing));
    EXPECT_TRUE(listing.IsCompletedSuccessfully()) << listing.ErrorMessage();
    return listing.IsCompletedSuccessfully() ? listing.Result() : std::vector<WorkshopMapSavePreview>{};
  }

  static std::vector<std::string> WorkshopLines(const engine::log::LogCapture& log) {
    std::vector<std::string> lines;
    for (const auto& entry : log.Entries())
      if (entry.text.starts_with("[WORKSHOP]")) lines.push_back(entry.text);
    return lines;
  }

  // Order matters here: the settings and both clients read the address while the members are
  // built, before SetUp starts the server, and _remote is built over all of them.
  LoopbackWorkshop _server;
  engine::MainThreadQueue _queue;
  ServerSettings _serverSettings{_server.address()};
  engine::net::HttpCloudDocumentStore _remoteStore{_server.address(), _queue};
  engine::net::HttpCloudFileStorage _remoteStorage{_server.address(), _queue};
  testing::ConnectionState _remoteConnection;
  // Shares the file service and data folder with the inherited _workshop, but has its own
  // connection state and keeps its own manifest.
  WorkshopService _remote{_service, std::make_unique<testing::FakeConnection>(_remoteConnection), _remoteStore,
                          _remoteStorage, _serverSettings, _data};
};

TEST_F(WorkshopServerTest, ASharedMapIsListedCheckedDownloadedAndPlayable) {
  const std::vector<WorkshopMapSavePreview> previews = ListRemote();
  ASSERT_EQ(previews.size(), 1u);
  const WorkshopMapSavePreview& preview = previews[0];
  EXPECT_EQ(preview.SaveName(), "Shared");
  EXPECT_TRUE(preview.Reward());
  EXPECT_EQ(preview.FileReference().location(), _server.bucket("workshop-main"));

  const engine::Task<bool> check = preview.IsSaveFileExist();
  ASSERT_TRUE(Await(_queue, check));
  EXPECT_TRUE(check.Result());

  // The capture starts after the listing and the check, so the lines below belong to the download
  // alone.
  engine::log::LogCapture log;
  const auto download = _remote.DownloadWorkshopMapSave(preview);
  ASSERT_TRUE(Await(_queue, download));
  ASSERT_TRUE(download.IsCompletedSuccessfully()) << download.ErrorMessage();
  // The same steps as over the fake storage; only the address in the reference line differs.
  EXPECT_EQ(WorkshopLines(log), (std::vector<std::string>{
                                    "[WORKSHOP] Try download map save...",
                                    "[WORKSHOP] Try find required document...",
                                    "[WORKSHOP] Required document was found!",
                                    "[WORKSHOP] Try find existed file duplicate...",
                                    "[WORKSHOP] File duplicate not exist!",
                                    "[WORKSHOP] File reference exist: " + _server.bucket("workshop-main") +
                                        "/MapSaves/Shared/Shared.zip",
                                    "[WORKSHOP] Trying to start download bytes..",
                                    "[WORKSHOP] File loaded! Unpacking...",
                                    "[WORKSHOP] Unpacked!",
                                    "[WORKSHOP] Downloaded zip deleted!",
                                }));
  // What Play loads: the returned save, under its location, with its record readable.
  const std::optional<LocationSaveFile>& save = download.Result();
  ASSERT_TRUE(save);
  ASSERT_EQ(_service.GetLocationSaveFiles("city").size(), 1u);
  // Reads the record back from the imported file. "city" is what Archive wrote into it, so the
  // content survived zipping, transfer and import.
  const engine::Result<LocationSaveData> data = save->GetLocationSaveData();
  ASSERT_TRUE(data) << data.error();
  EXPECT_EQ(data->LocationResourceID, "city");
  EXPECT_FALSE(fs::exists(_data / "Shared.zip"));
}

TEST_F(WorkshopServerTest, WithTheServerDownTheListingIsEmptyAndADownloadFailsWithoutHanging) {
  const std::vector<WorkshopMapSavePreview> previews = ListRemote();
  ASSERT_EQ(previews.size(), 1u);
  // Stopped after the listing, so the entry is in the kept manifest and the download gets as far
  // as the fetch.
  _server.Stop();
  engine::log::LogCapture log;
  auto download = _remote.DownloadWorkshopMapSave(previews[0]);
  ASSERT_TRUE(Await(_queue, download));
  // The task ends with an empty result; the reason is found in the log.
  EXPECT_FALSE(download.Result());
  EXPECT_TRUE(log.Contains("The workshop server cannot be reached"));
  EXPECT_FALSE(log.Contains("[WORKSHOP] File loaded! Unpacking..."));
  EXPECT_FALSE(fs::exists(_data / "Shared.zip"));
  // The .part name is checked as well, so a partly written download would also be noticed.
  EXPECT_FALSE(fs::exists(_data / "Shared.zip.part"));

  // A fresh workshop (the game started with the server down) lists nothing: the window says so.
  WorkshopService fresh(_service, std::make_unique<testing::FakeConnection>(_remoteConnection), _remoteStore,
                        _remoteStorage, _serverSettings, _data);
  // The new service has kept no manifest, so a failed request leaves it nothing to list; _remote
  // would still have the one with Shared.
  auto listing = fresh.GetMapSavesPreviews();
  ASSERT_TRUE(Await(_queue, listing));
  EXPECT_TRUE(listing.Result().empty());
  EXPECT_TRUE(log.Contains("[WORKSHOP] Manifest request failed"));
}

TEST_F(WorkshopServerTest, AVotePressedFromTwoClientsAtOnceCountsOncePerPress) {
  // A second client with its own store object. Both deliver on the same queue, so one drain loop
  // serves the two votes.
  engine::net::HttpCloudDocumentStore otherStore{_server.address(), _queue};
  VotingService first(_remoteStore);
  VotingService second(otherStore);
  engine::log::LogCapture log;
  first.SendVote("Camaro");
  second.SendVote("Camaro");
  // Failed votes count towards the 2 as well, so a failure ends the wait at once and shows up in
  // the next check instead of as a timeout.
  DrainUntil([&log] { return log.Count("Vote sended") + log.Count("FAILED LOG") == 2; });
  EXPECT_EQ(log.Count("FAILED LOG"), 0u);
  // The two presses wrote 4 and 5, whichever came first.
  EXPECT_TRUE(log.Contains("Vote sended 4 !"));
  EXPECT_TRUE(log.Contains("Vote sended 5 !"));
  // Reads the counter back from the server: 3 + 2 presses = 5.
  const auto read = first.GetVote("Camaro");
  ASSERT_TRUE(Await(_queue, read));
  EXPECT_EQ(read.Result().Count, 5);
}

TEST_F(WorkshopServerTest, SettingsWithAServerPointTheStorageLocationsAtItsBuckets) {
  // The argument picks the storage: false gives the main one, true the test one.
  EXPECT_EQ(_serverSettings.StorageLocation(false), _server.bucket("workshop-main"));
  EXPECT_EQ(_serverSettings.StorageLocation(true), _server.bucket("workshop-test"));
  EXPECT_EQ(_settings.StorageLocation(false), kMain);  // no server: the configured location as it is
}

TEST(OnlineSettingsServerTest, TheServerComesFromTheEnvironmentFirstAndOnlyOverHttp) {
  // `used` is the address left after loading; an empty one means that no server is used.
  struct Case {
    const char* configured;
    const char* environment;  // null: unset
    const char* used;
  };
  // The third case has both set and the environment wins. The last two show that other schemes are
  // dropped from either source, leaving the address empty.
  const std::vector<Case> cases{
      {"", nullptr, ""},
      {"https://workshop.example.org", nullptr, "https://workshop.example.org"},
      {"https://workshop.example.org", "http://127.0.0.1:8480", "http://127.0.0.1:8480"},
      {"ftp://workshop.example.org", nullptr, ""},
      {"", "file:///etc", ""},
  };
  for (const Case& c : cases) {
    // A null pointer must not be added to a string, so an unset variable is spelled out.
    SCOPED_TRACE(c.configured + std::string(" / ") + (c.environment ? c.environment : "unset"));
    // Unsetting matters as much as setting: without it the ftp case would still see the loopback
    // address from the case before it.
    if (c.environment) setenv(OnlineSettings::kServerVariable, c.environment, 1);
    else unsetenv(OnlineSettings::kServerVariable);
    OnlineSettings settings;
    settings.MainStorageLocation = "local://workshop-main";
    settings.TestStorageLocation = "local://workshop-test";
    settings.ServerAddress = c.configured;
    // Choosing between the two sources and dropping other schemes is seen after this call, so the
    // fields have to be filled in first.
    settings.OnLoaded();
    EXPECT_EQ(settings.ServerAddress, c.used);
  }
  // The last case leaves its value set, and later tests in the same process would read it.
  unsetenv(OnlineSettings::kServerVariable);
}

}  // namespace
}  // namespace bonebox
