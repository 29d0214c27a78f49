/*
 * Downloads published maps through the workshop service, over fake storage and a real data folder,
 * and checks the returned save, the log, the storage requests and the files left on disk. A test
 * publishes a map, lists the manifest so that the service keeps it, and then downloads an entry.
 * The listing has to come first, because an entry missing from the kept manifest is refused. A
 * failed download is a completed task with an empty result, so its reason is looked for in the
 * log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "tests/game/online/WorkshopFixture.h"

namespace bonebox {
namespace {

namespace fs = std::filesystem;
using engine::ScriptedOutcome;

class WorkshopDownloadTest : public testing::WorkshopTest {
 protected:
  // The listed entry of `id`.
  WorkshopMapSavePreview Listed(const std::string& id) {
    // List runs on each call, so a lookup also refreshes the manifest that the service keeps.
    for (const WorkshopMapSavePreview& preview : List())
      if (preview.SaveName() == id) return preview;
    // This marks the test as failed but does not stop it, so an entry with empty references is
    // returned for the caller to go on with.
    ADD_FAILURE() << id << " is not listed";
    return {id, false, {}, {}};
  }

  // Keeps the workshop's own lines in logged order, so that a whole sequence can be compared even
  // if other code logs in between.
  static std::vector<std::string> WorkshopLines(const engine::log::LogCapture& log) {
    std::vector<std::string> lines;
    for (const auto& entry : log.Entries())
      if (entry.text.starts_with("[WORKSHOP]")) lines.push_back(entry.text);
    return lines;
  }

  // The tree with the location folders and no save in them. A zip left behind or a half-finished
  // import would add an entry and break the comparison.
  const std::vector<std::string> _emptySaves = {"SAVES", "SAVES/beach", "SAVES/city"};
};

TEST_F(WorkshopDownloadTest, ADownloadedMapIsImportedUnderItsLocationAndTheZipIsGone) {
  Publish("Shared", "city");
  const WorkshopMapSavePreview preview = Listed("Shared");
  // Holding the storage makes the unfinished state visible; otherwise the download would be
  // complete when the call returns.
  _storage.SetHold(true);
  engine::log::LogCapture log;
  auto download = _workshop.DownloadWorkshopMapSave(preview);
  EXPECT_FALSE(download.IsCompleted());  // the result waits for the fetch and the import
  _storage.CompleteHeld();
  ASSERT_TRUE(download.IsCompletedSuccessfully()) << download.ErrorMessage();

  const std::optional<LocationSaveFile>& save = download.Result();
  ASSERT_TRUE(save);
  EXPECT_EQ(save->SaveName(), "Shared");
  EXPECT_TRUE(_service.IsLocationSaveFileExist("Shared"));
  ASSERT_EQ(_service.GetLocationSaveFiles("city").size(), 1u);
  EXPECT_FALSE(fs::exists(_data / "Shared.zip"));
  // One request in all: the preview image is not fetched for a download.
  EXPECT_EQ(_storage.Requests(), std::vector<std::string>{"GetBytes main://workshop/MapSaves/Shared/Shared.zip"});
  EXPECT_EQ(_storage.lastMaxBytes(), _settings.MaxArchiveBytes);
  // The order matters as much as the lines: an old zip is looked for before the fetch, and the new
  // one is deleted after unpacking.
  EXPECT_EQ(WorkshopLines(log), (std::vector<std::string>{
                                    "[WORKSHOP] Try download map save...",
                                    "[WORKSHOP] Try find required document...",
                                    "[WORKSHOP] Required document was found!",
                                    "[WORKSHOP] Try find existed file duplicate...",
                                    "[WORKSHOP] File duplicate not exist!",
                                    "[WORKSHOP] File reference exist: main://workshop/MapSaves/Shared/Shared.zip",
                                    "[WORKSHOP] Trying to start download bytes..",
                                    "[WORKSHOP] File loaded! Unpacking...",
                                    "[WORKSHOP] Unpacked!",
                                    "[WORKSHOP] Downloaded zip deleted!",
                                }));
}

TEST_F(WorkshopDownloadTest, AStaleDownloadFileIsDeletedBeforeTheFetch) {
  Publish("Shared", "beach");
  const WorkshopMapSavePreview preview = Listed("Shared");
  // The old file is plain text, not a zip, so the download can only succeed with the freshly
  // fetched bytes.
  std::ofstream(_data / "Shared.zip") << "left from an earlier try";
  engine::log::LogCapture log;
  EXPECT_TRUE(Download(preview));
  EXPECT_TRUE(log.Contains("[WORKSHOP] File duplicate exist. Deleted!"));
  EXPECT_FALSE(log.Contains("[WORKSHOP] File duplicate not exist!"));
  EXPECT_FALSE(fs::exists(_data / "Shared.zip"));
}

TEST_F(WorkshopDownloadTest, OfflineDownloadsNothingAndUpdatesTheConnection) {
  Publish("Shared", "beach");
  const WorkshopMapSavePreview preview = Listed("Shared");
  // The connection drops after the listing, so the entry itself is still valid and the refusal
  // comes from the connection alone.
  _connection.online = false;
  engine::log::LogCapture log;
  EXPECT_FALSE(Download(preview));
  EXPECT_EQ(WorkshopLines(log), (std::vector<std::string>{"[WORKSHOP] Try download map save...",
                                                          "[WORKSHOP] Downloading fail: no internet connection!"}));
  // Unlike an offline listing, an offline download goes through UpdateInternetConnection, which
  // counts as one update.
  EXPECT_EQ(_connection.updates, 1);
  EXPECT_TRUE(_storage.Requests().empty());
}

TEST_F(WorkshopDownloadTest, OnlyEntriesOfTheKeptManifestWithSafeIdsAreDownloaded) {
  Publish("Listed", "beach");
  Publish("Later", "beach");  // online, but not in the manifest the last listing kept
  // Only the manifest document goes; the archive stays in storage, so a fetch of it would have
  // succeeded.
  _store.Remove(WorkshopService::kManifestCollection, "Later");
  List();
  // Entries the service never listed, pointing at real objects or trying to leave the data folder.
  const std::vector<WorkshopMapSavePreview> refused{
      {"Later", false, _storage.GetReference(kMain, WorkshopService::ArchivePath("Later")), {}},
      {"../Listed", false, _storage.GetReference(kMain, WorkshopService::ArchivePath("Listed")), {}},
      {"", false, _storage.GetReference(kMain, WorkshopService::ArchivePath("Listed")), {}},
  };
  // The references lead to archives that exist, so the refusal has to come from the name, before
  // any storage request.
  for (const WorkshopMapSavePreview& preview : refused) {
    engine::log::LogCapture log;
    EXPECT_FALSE(Download(preview)) << preview.SaveName();
    EXPECT_TRUE(log.Contains("[WORKSHOP] Required document not found!")) << preview.SaveName();
  }
  EXPECT_TRUE(_storage.Requests().empty());
  EXPECT_EQ(Tree(), _emptySaves);
}

TEST_F(WorkshopDownloadTest, FailedFetchesAreLoggedAndWriteNothing) {
  Publish("Shared", "beach");
  Publish("Huge", "beach");
  // Replaces the published archive with one a single byte over the limit: 65537 bytes against 64 *
  // 1024 = 65536.
  _storage.Put(kMain, WorkshopService::ArchivePath("Huge"), std::vector<std::uint8_t>(_settings.MaxArchiveBytes + 1));
  Publish("Gone", "beach");
  // The manifest document stays, so the entry is still listed and the error comes up at the fetch.
  _storage.Remove(kMain, WorkshopService::ArchivePath("Gone"));
  List();
  struct Case {
    std::string id;
    ScriptedOutcome outcome;
    std::string logged;
  };
  // With Succeed the script adds no error of its own, so the last two cases show the storage's own
  // answers for an oversized and a missing object.
  const std::vector<Case> cases{
      {"Shared", ScriptedOutcome::Fail, "[WORKSHOP] Scripted storage failure"},
      {"Shared", ScriptedOutcome::Cancel, "[WORKSHOP] The request was cancelled"},
      {"Huge", ScriptedOutcome::Succeed, "is larger than allowed"},
      {"Gone", ScriptedOutcome::Succeed, "No object at \"main://workshop/MapSaves/Gone/Gone.zip\""},
  };
  for (const Case& c : cases) {
    _storage.ScriptNext(c.outcome);
    engine::log::LogCapture log;
    // Listed asks the document store and fetches nothing from storage, so the outcome scripted
    // above is still there for the download.
    EXPECT_FALSE(Download(Listed(c.id))) << c.logged;
    EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
    EXPECT_FALSE(log.Contains("[WORKSHOP] File loaded! Unpacking...")) << c.logged;
    EXPECT_EQ(Tree(), _emptySaves) << c.logged;
  }
}

TEST_F(WorkshopDownloadTest, AnArchiveThatIsNoZipLeavesTheSavesAsTheyWere) {
  Publish("Broken", "beach");
  // The fetch succeeds here, so the failure comes at the unpacking step.
  _storage.Put(kMain, WorkshopService::ArchivePath("Broken"), {'n', 'o', 't', ' ', 'z', 'i', 'p'});
  engine::log::LogCapture log;
  EXPECT_FALSE(Download(Listed("Broken")));
  // The zip is deleted even when unpacking fails; otherwise it would show up in the tree below.
  EXPECT_TRUE(log.Contains("[WORKSHOP] Downloaded zip deleted!"));
  EXPECT_EQ(Tree(), _emptySaves);
}

TEST_F(WorkshopDownloadTest, AnEntryExistsOnlyWhenBothObjectsResolve) {
  Publish("Both", "beach");
  Publish("NoArchive", "beach");
  _storage.Remove(kMain, WorkshopService::ArchivePath("NoArchive"));
  Publish("NoPreview", "beach");
  _storage.Remove(kMain, WorkshopService::PreviewPath("NoPreview"));
  for (const auto& [id, exists] : std::vector<std::pair<std::string, bool>>{{"Both", true}, {"NoArchive", false}, {"NoPreview", false}}) {
    auto check = Listed(id).IsSaveFileExist();
    // A missing object is an answer, not an error: the check completes with false.
    ASSERT_TRUE(check.IsCompletedSuccessfully()) << id;
    EXPECT_EQ(check.Result(), exists) << id;
  }
  // Errors that are not the storage's own end the check with that error.
  const WorkshopMapSavePreview both = Listed("Both");
  // Both objects exist, so the cancelled request is the one thing that can end this check early.
  _storage.ScriptNext(ScriptedOutcome::Cancel);
  auto cancelled = both.IsSaveFileExist();
  EXPECT_TRUE(cancelled.IsFaulted());
  EXPECT_EQ(cancelled.ErrorMessage(), engine::TaskCanceled().what());
}

}  // namespace
}  // namespace bonebox
