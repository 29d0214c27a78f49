/*
 * Lists workshop maps from a fake manifest collection and checks which entries come back, in what
 * order, and with what references and reward flag. Tests put documents into the store, call List
 * and compare names; failures are scripted and delays are held in that same store. The service
 * keeps the last manifest it fetched, so in the failure test the order of listings decides what is
 * expected.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "tests/game/online/WorkshopFixture.h"

namespace bonebox {
namespace {

using engine::CloudFields;
using engine::ScriptedOutcome;

class WorkshopListingTest : public testing::WorkshopTest {};

// Keeps the listing's order, so comparing names also checks the order.
std::vector<std::string> Names(const std::vector<WorkshopMapSavePreview>& previews) {
  std::vector<std::string> names;
  for (const auto& preview : previews) names.push_back(preview.SaveName());
  return names;
}

TEST_F(WorkshopListingTest, ListsTheManifestInStoreOrderWithItsReferences) {
  // Zeta goes in before Alpha, so a listing sorted by name would fail the test.
  _store.Put(WorkshopService::kManifestCollection, "Zeta", {{"reward", true}});
  _store.Put(WorkshopService::kManifestCollection, "Alpha", {});
  engine::log::LogCapture log;
  const auto previews = List();
  EXPECT_EQ(_store.Requests(), (std::vector<std::string>{"GetCollection MapSavesManifest"}));
  EXPECT_TRUE(log.Contains("[WORKSHOP] Manifest downloaded!"));
  ASSERT_EQ(Names(previews), (std::vector<std::string>{"Zeta", "Alpha"}));
  EXPECT_EQ(previews[0].FileReference().ToString(), "main://workshop/MapSaves/Zeta/Zeta.zip");
  EXPECT_EQ(previews[0].PreviewReference().ToString(), "main://workshop/MapSaves/Zeta/small_preview.png");
  // The reference carries the storage object the service was built over, so it can be used without
  // the service.
  EXPECT_EQ(previews[0].FileReference().storage(), &_storage);
  // Listing builds references only: nothing is fetched.
  EXPECT_TRUE(_storage.Requests().empty());
}

TEST_F(WorkshopListingTest, RewardIsTrueOnlyForAStoredTrueBoolean) {
  // Nothing is converted: the text "true" and the number 1 both give false, and the field name is
  // case-sensitive.
  const std::vector<std::pair<CloudFields, bool>> cases{
      {{}, false},
      {{{"reward", true}}, true},
      {{{"reward", false}}, false},
      {{{"reward", std::string("true")}}, false},
      {{{"reward", std::int64_t{1}}}, false},
      {{{"Reward", true}}, false},
  };
  // Documents come back in the order they were put, so previews[i] belongs to cases[i].
  for (size_t i = 0; i < cases.size(); ++i) _store.Put(WorkshopService::kManifestCollection, "map" + std::to_string(i), cases[i].first);
  const auto previews = List();
  // Stops the test on a wrong size, since the loop below would index past the end.
  ASSERT_EQ(previews.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(previews[i].Reward(), cases[i].second) << previews[i].SaveName();
}

TEST_F(WorkshopListingTest, OfflineListsNothingAtOnceAndRecordsTheConnection) {
  _store.Put(WorkshopService::kManifestCollection, "Alpha", {});
  _connection.online = false;
  EXPECT_TRUE(List().empty());
  EXPECT_TRUE(_store.Requests().empty());
  // `recorded` starts as true, so false shows that the listing asked for the connection state.
  EXPECT_FALSE(_connection.recorded);
  EXPECT_EQ(_connection.updates, 0);  // recorded without telling the listeners
}

TEST_F(WorkshopListingTest, TestModeSwitchesCollectionAndStorageFromTheNextListing) {
  _store.Put(WorkshopService::kManifestCollection, "Main", {});
  _store.Put(WorkshopService::kTestManifestCollection, "Trial", {});
  // The hold keeps the first listing unanswered while the mode switches; both answers arrive
  // together in CompleteHeld.
  _store.SetHold(true);
  auto before = _workshop.GetMapSavesPreviews();
  _workshop.SetTestMode(true);
  EXPECT_TRUE(_workshop.TestMode());
  auto after = _workshop.GetMapSavesPreviews();
  _store.CompleteHeld();

  EXPECT_EQ(_store.Requests(),
            (std::vector<std::string>{"GetCollection MapSavesManifest", "GetCollection MapSavesManifest_Test"}));
  // The listing started before the switch keeps the main storage.
  ASSERT_EQ(Names(before.Result()), std::vector<std::string>{"Main"});
  EXPECT_EQ(before.Result()[0].FileReference().location(), kMain);
  ASSERT_EQ(Names(after.Result()), std::vector<std::string>{"Trial"});
  EXPECT_EQ(after.Result()[0].FileReference().ToString(), "test://workshop/MapSaves/Trial/Trial.zip");
  EXPECT_EQ(after.Result()[0].PreviewReference().location(), kTest);
}

TEST_F(WorkshopListingTest, AFailedRequestListsTheLastSuccessfulManifest) {
  _store.Put(WorkshopService::kManifestCollection, "Alpha", {});
  // The very first request fails, while no earlier manifest is there to fall back on.
  _store.ScriptNext(ScriptedOutcome::Fail, "offline store");
  engine::log::LogCapture log;
  EXPECT_TRUE(List().empty());  // nothing fetched yet
  // This line follows a failed request too: the one listing so far was scripted to fail.
  EXPECT_TRUE(log.Contains("[WORKSHOP] Manifest downloaded!"));

  EXPECT_EQ(Names(List()), std::vector<std::string>{"Alpha"});
  // Beta is in the store from here on, but stays out of the listing until a request succeeds.
  _store.Put(WorkshopService::kManifestCollection, "Beta", {});
  for (ScriptedOutcome outcome : {ScriptedOutcome::Fail, ScriptedOutcome::Cancel}) {
    _store.ScriptNext(outcome);
    EXPECT_EQ(Names(List()), std::vector<std::string>{"Alpha"});
  }
  EXPECT_EQ(Names(List()), (std::vector<std::string>{"Alpha", "Beta"}));
}

TEST_F(WorkshopListingTest, UnsafeIdsAreLeftOutBeforeAnyPathIsBuilt) {
  // Besides path parts, this refuses a leading dot or space, two dots in a row, control
  // characters, and a length of 101.
  const std::vector<std::string> unsafe{"", ".", "..", "../SAVES", "a/b", "a\\b", "..hidden", ".hidden", "a..b",
                                        " lead", "tab\there", "semi;colon", "ünï", std::string(101, 'a')};
  for (const std::string& id : unsafe) _store.Put(WorkshopService::kManifestCollection, id, {});
  // Inner spaces, single dots, brackets and a length of exactly 100 are accepted.
  const std::vector<std::string> safe{"Crate Tower", "map_2-final.v1", "Arena (big)", std::string(100, 'a')};
  for (const std::string& id : safe) _store.Put(WorkshopService::kManifestCollection, id, {});
  engine::log::LogCapture log;
  EXPECT_EQ(Names(List()), safe);
  EXPECT_EQ(log.Count("[WORKSHOP] Skipped a manifest entry"), unsafe.size());
}

}  // namespace
}  // namespace bonebox
