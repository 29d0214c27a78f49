/*
 * Checks that the content shipped with the game works as an online service on a fresh install. The
 * fixture loads the shipped settings, seeds a temporary local cloud from the folder they name and
 * builds the workshop service over it. Requests are answered from a queue that the tests drain
 * themselves, so no thread or network is involved in waiting. One test downloads the published
 * maps, the other reads and raises the vote counters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/online/LocalCloudDocumentStore.h"
#include "engine/online/LocalCloudFileStorage.h"
#include "engine/online/LocalCloudSeed.h"
#include "game/saves/FileManagementService.h"
#include "game/saves/voting/VotingService.h"
#include "game/saves/workshop/WorkshopService.h"
#include "tests/game/core/TempContent.h"
#include "tests/game/online/WorkshopFixture.h"

namespace bonebox {
namespace {

namespace fs = std::filesystem;

// The game's own settings and seed, served by the local stand-ins as a fresh install sees them.
class ShippedCloudTest : public ::testing::Test {
 protected:
  // When the settings can't be loaded, _workshop stays null and _error holds the reason, which is
  // why each test asserts on _settings first. The cloud is seeded before the service is built, so
  // it never sees an empty one.
  ShippedCloudTest() {
    _settings = _assets.Load<OnlineSettings>(OnlineSettings::kAddress, &_error);
    if (_settings) {
      EXPECT_TRUE(engine::SeedLocalCloud(_cloud, _assets.contentRoot() / _settings->LocalCloudSeed));
      _workshop = std::make_unique<WorkshopService>(_files, std::make_unique<testing::FakeConnection>(_connection),
                                                    _store, _storage, *_settings, _data);
    }
  }

  // Drains the queue until the task has its answer (each drain answers the requests made so far).
  template <class T>
  const engine::Task<T>& Await(const engine::Task<T>& task) {
    // An answer may lead to further requests, so draining is repeated. It ends when a drain has
    // nothing left to do, and a task that never completes then fails the check below instead of
    // hanging the test.
    while (!task.IsCompleted() && _queue.Drain() > 0) {
    }
    EXPECT_TRUE(task.IsCompletedSuccessfully()) << task.ErrorMessage();
    return task;
  }

  // Location ids, which are also the names of the folders the downloaded saves are sorted into.
  static constexpr const char* kPlayground = "d232e0e381c3c3ef0eaab861b5f14d96";
  static constexpr const char* kCity = "a79d0359fcd7a2a833d8de362ad491f1";
  static constexpr const char* kArena = "e1b852cf2c042111e42bd9c4a55f5381";

  // Members are built in this order and destroyed in reverse: the paths need the temporary folder,
  // the two stores need the queue, and the workshop service goes before everything it refers to.
  testing::TempContent _content;
  fs::path _data = _content.root();
  fs::path _cloud = _data / "Cloud";
  engine::AssetStore _assets{fs::path(BONEBOX_SOURCE_DIR) / "content"};
  std::string _error;
  OnlineSettings* _settings = nullptr;
  engine::MainThreadQueue _queue;
  engine::LocalCloudDocumentStore _store{_cloud / "Documents", _queue};
  engine::LocalCloudFileStorage _storage{_cloud / "Storage", _queue};
  std::vector<std::string> _locations{kPlayground, kCity, kArena};
  FileManagementService _files{_data, [this] { return _locations; }};
  testing::ConnectionState _connection;
  std::unique_ptr<WorkshopService> _workshop;
};

// Takes each published map the way a player would: list, check the file, load the picture,
// download, then open the save. BallPit, for example, must end up in a folder under the city's id.
TEST_F(ShippedCloudTest, EveryPublishedMapDownloadsIntoItsLocation) {
  ASSERT_TRUE(_settings) << _error;
  struct Published {
    bool testMode;
    std::string id;
    bool reward;
    std::string location;
  };
  const std::vector<Published> published{
      {false, "BallPit", true, kCity}, {false, "CrateTower", false, kPlayground}, {true, "ChairCircle", false, kArena}};
  // The same service is switched between modes, and each list must hold the maps of its own mode
  // and no others: two normally, one in test mode.
  for (bool testMode : {false, true}) {
    _workshop->SetTestMode(testMode);
    const std::vector<WorkshopMapSavePreview> previews = Await(_workshop->GetMapSavesPreviews()).Result();
    std::vector<Published> expected;
    for (const Published& p : published)
      if (p.testMode == testMode) expected.push_back(p);
    // Has to stop the test on a mismatch, as the loop uses one index for both lists.
    ASSERT_EQ(previews.size(), expected.size());
    for (size_t i = 0; i < previews.size(); ++i) {
      const Published& p = expected[i];
      EXPECT_EQ(previews[i].SaveName(), p.id);
      EXPECT_EQ(previews[i].Reward(), p.reward) << p.id;
      EXPECT_TRUE(Await(previews[i].IsSaveFileExist()).Result()) << p.id;
      // Keeps a copy of the task, since the one returned by GetBytes is gone at the end of this
      // statement. The limit of 1024 * 1024 bytes is one mebibyte.
      auto preview = Await(previews[i].PreviewReference().GetBytes(1024 * 1024));
      EXPECT_TRUE(engine::DecodePng(preview.Result())) << p.id;

      const std::optional<LocationSaveFile> save = Await(_workshop->DownloadWorkshopMapSave(previews[i])).Result();
      ASSERT_TRUE(save) << p.id;
      EXPECT_EQ(save->SaveName(), p.id);
      // The save has a directory of its own, so the location is the name of the folder above it.
      EXPECT_EQ(save->Directory().parent_path().filename(), p.location);
      auto data = save->GetLocationSaveData();
      ASSERT_TRUE(data) << data.error();
      EXPECT_FALSE(data->InteractableObjectsSaveDatas.empty()) << p.id;
      EXPECT_TRUE(save->GetLocationPreviewTexture()) << p.id;
    }
  }
}

TEST_F(ShippedCloudTest, TheVoteCountersAreSeededAndCountVotes) {
  ASSERT_TRUE(_settings) << _error;
  VotingService voting(_store);
  EXPECT_EQ(Await(voting.GetVote("Camaro")).Result().Count, 3);
  EXPECT_EQ(Await(voting.GetVote("Aventador")).Result().Count, 1);
  voting.SendVote("Aventador");
  // SendVote gives no task to wait for here, so the queue is drained by hand before the counter is
  // read again. It must go from the seeded 1 to 2, which shows the vote is added to the stored
  // count.
  _queue.Drain();
  EXPECT_EQ(Await(voting.GetVote("Aventador")).Result().Count, 2);
}

}  // namespace
}  // namespace bonebox
