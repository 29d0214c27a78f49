/*
 * Checks how the asset provider caches, shares and releases what it loads from the store. Each
 * test writes small JSON files into a temporary content folder, requests them by key and steps the
 * engine until the task completes. The provider's handle count and the store's reference count are
 * compared to show that repeated requests for a key hold a single reference.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "game/core/catalogue/AssetProviderService.h"
#include "game/core/catalogue/ResourceEntity.h"
#include "tests/game/core/TempContent.h"

namespace bonebox {
namespace {

constexpr const char* kCrate = "Things/Crate";
// The "$type" entry selects the class the asset is created as, which the casts and typed loads in
// the tests depend on.
constexpr const char* kCrateJson = R"({"$type": "bonebox.ResourceEntity", "ID": "crate"})";

class AssetProviderTest : public ::testing::Test {
 protected:
  // Runs frames until the task is done (loads complete on a later frame).
  template <class T>
  T Await(const engine::Task<T>& task) {
    _engine.StepUntil([&] { return task.IsCompleted(); }, 10);
    // Holds for missing assets too: a load that finds nothing completes successfully with a null
    // result instead of failing the task.
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    return task.Result();
  }

  // The order matters: the store reads this folder and the provider refers to the store, so each
  // is built after, and destroyed before, what it uses.
  testing::TempContent _content;
  engine::Engine _engine;
  engine::AssetStore _store{_content.root()};
  AssetProviderService _provider{_store};
};

TEST_F(AssetProviderTest, ASecondLoadAfterCompletionIsServedFromTheCache) {
  _content.Write(kCrate, kCrateJson);
  engine::Asset* first = Await(_provider.Load<engine::Asset>(kCrate));
  ASSERT_NE(dynamic_cast<ResourceEntity*>(first), nullptr);
  auto again = _provider.Load<engine::Asset>(kCrate);
  EXPECT_TRUE(again.IsCompleted());  // no new load: answered at once
  EXPECT_EQ(again.Result(), first);
  EXPECT_EQ(_provider.HandleCount(kCrate), 1u);
  // The cached answer takes no further reference, so one release is enough to free the asset.
  EXPECT_EQ(_store.ReferenceCount(kCrate), 1);
}

TEST_F(AssetProviderTest, RequestsWhileInFlightShareOneLoad) {
  _content.Write(kCrate, kCrateJson);
  auto a = _provider.Load<ResourceEntity>(kCrate);
  // Requested before any frame has run, so the first load cannot have finished and this one has to
  // join it.
  auto b = _provider.Load<ResourceEntity>(kCrate);
  EXPECT_FALSE(a.IsCompleted());
  ResourceEntity* ra = Await(a);
  ResourceEntity* rb = Await(b);
  ASSERT_NE(ra, nullptr);
  EXPECT_EQ(ra, rb);
  EXPECT_EQ(_provider.HandleCount(kCrate), 1u);
  EXPECT_EQ(_store.ReferenceCount(kCrate), 1);
}

TEST_F(AssetProviderTest, AFailedLoadIsNotCachedAndTheNextRequestRetries) {
  engine::log::LogCapture log;
  // Nothing has been written under this key yet. The null must not be remembered, or the retry
  // below would get it again.
  EXPECT_EQ(Await(_provider.Load<engine::Asset>(kCrate)), nullptr);
  EXPECT_FALSE(_provider.IsCached(kCrate));
  EXPECT_EQ(_provider.HandleCount(kCrate), 0u);
  EXPECT_TRUE(log.Contains("[ASSETS] \"Things/Crate\" could not be loaded"));

  _content.Write(kCrate, kCrateJson);
  EXPECT_NE(Await(_provider.Load<engine::Asset>(kCrate)), nullptr);
  EXPECT_TRUE(_provider.IsCached(kCrate));
}

TEST_F(AssetProviderTest, LoadOfTheWrongTypeGivesNull) {
  _content.Write(kCrate, kCrateJson);
  // The file loads, but as a ResourceEntity, which is not a Template.
  EXPECT_EQ(Await(_provider.Load<engine::Template>(kCrate)), nullptr);
}

TEST_F(AssetProviderTest, CleanupReleasesEveryHandle) {
  _content.Write(kCrate, kCrateJson);
  Await(_provider.Load<engine::Asset>(kCrate));
  engine::log::LogCapture log;
  _provider.Cleanup();
  EXPECT_TRUE(log.Contains("CLEANUP"));
  // The cache held the only reference, so dropping it brings the store's count from 1 to 0.
  EXPECT_EQ(_store.ReferenceCount(kCrate), 0);
  EXPECT_FALSE(_provider.IsCached(kCrate));
}

TEST_F(AssetProviderTest, InstantiatesATemplateAtAPosition) {
  _content.Write("Props/Box", R"({"name": "Box", "position": [5, 5, 5]})");
  engine::GameObject* box = Await(_provider.Instantiate("Props/Box", engine::Vector3(1, 2, 3)));
  ASSERT_NE(box, nullptr);
  // The position passed in wins over the (5, 5, 5) stored in the template.
  EXPECT_EQ(box->transform().position(), engine::Vector3(1, 2, 3));
  EXPECT_EQ(Await(_provider.Instantiate("Props/Missing")), nullptr);
}

}  // namespace
}  // namespace bonebox
