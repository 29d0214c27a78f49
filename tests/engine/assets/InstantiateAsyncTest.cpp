/*
 * Covers what becomes of InstantiateAsync when something it depends on disappears before the load
 * completes. A load started here stays pending until the engine steps, which gives the tests a gap
 * in which to destroy the parent, the container, the store or the engine. Losing the parent or
 * container must fault the task, while tearing down the store or engine must cancel it and free
 * the coroutines waiting on it.
 */
#include <gtest/gtest.h>

#include "ContentFolder.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/di/DiContainer.h"
#include "engine/platform/Log.h"

using namespace engine;
using namespace assettest;

TEST(InstantiateAsync, GivesUpWhenItsParentOrContainerGoesWhileTheTemplateLoads) {
  // Nothing is the control case. Parent steps the engine once between the destruction and the
  // final step, while ParentThisFrame goes straight from Destroy to the step that must complete
  // the task.
  enum class Gone { Nothing, Parent, ParentThisFrame, Container };
  for (Gone gone : {Gone::Nothing, Gone::Parent, Gone::ParentThisFrame, Gone::Container}) {
    const int label = static_cast<int>(gone);
    ContentFolder content;
    content.Write("Props/Crate.json", R"({"name": "Crate"})");
    Engine engine;
    AssetStore store(content.root);
    GameObject* parent = engine.CreateGameObject("list");
    auto container = std::make_unique<DiContainer>();
    InstantiateOptions options;
    // The options hold raw pointers, so they do not keep the parent or the container alive during
    // the load.
    options.parent = &parent->transform();
    options.container = container.get();
    Task<GameObject*> task = store.InstantiateAsync("Props/Crate", options);
    EXPECT_FALSE(task.IsCompleted()) << label;
    if (gone == Gone::Parent || gone == Gone::ParentThisFrame) engine.Destroy(parent);
    if (gone == Gone::Parent) engine.Step(0.02f);  // freed before the load finishes
    if (gone == Gone::Container) container.reset();
    log::LogCapture capture;
    engine.Step(0.02f);  // the load completes
    ASSERT_TRUE(task.IsCompleted()) << label;
    if (gone == Gone::Nothing) {
      ASSERT_TRUE(task.IsCompletedSuccessfully()) << label;
      EXPECT_EQ(task.Result()->transform().parent(), &parent->transform());
      // The remaining checks are for the cases that must fail.
      continue;
    }
    EXPECT_TRUE(task.IsFaulted()) << label;
    EXPECT_NE(task.ErrorMessage().find("was not instantiated"), std::string::npos) << label << ": " << task.ErrorMessage();
    // No crate may be left in the scene, not even one without a parent.
    EXPECT_EQ(engine.Find("Crate"), nullptr) << label;
  }
}

namespace {
// Two task coroutines deep, like a window opened by an installer: the inner one waits on the load.
Task<GameObject*> SpawnCrate(AssetStore& store, std::shared_ptr<int> local, bool& ranOn) {
  GameObject* object = co_await store.InstantiateAsync("Props/Crate");
  // Reads the parameter after the await, so the shared pointer has to live in the coroutine frame
  // for as long as the task is suspended.
  ranOn = *local > 0;
  co_return object;
}
Task<int> OpenWithCrate(AssetStore& store, std::shared_ptr<int> local, bool& ranOn) {
  // Passes a copy of the pointer, so the outer and the inner frame each own a reference while both
  // are suspended.
  co_await SpawnCrate(store, local, ranOn);
  ranOn = true;
  co_return 1;
}
}  // namespace

TEST(InstantiateAsync, ATeardownWithTheLoadPendingFreesTheWaitingCoroutinesWithoutResumingThem) {
  enum class First { Store, Engine };
  for (First first : {First::Store, First::Engine}) {
    const int label = static_cast<int>(first);
    ContentFolder content;
    content.Write("Props/Crate.json", R"({"name": "Crate"})");
    auto engine = std::make_unique<Engine>();
    auto store = std::make_unique<AssetStore>(content.root);
    auto local = std::make_shared<int>(1);
    // Watches the integer without owning it, and so shows when the last frame holding it is
    // destroyed.
    const std::weak_ptr<int> heldByTheFrames = local;
    bool ranOn = false;
    // The move gives up the test's own reference. From here on only the coroutine frames keep the
    // integer alive.
    Task<int> opened = OpenWithCrate(*store, std::move(local), ranOn);
    ASSERT_FALSE(opened.IsCompleted()) << label;
    if (first == First::Store) {
      store.reset();
      engine->Step(0.02f);  // the queued load finds its store gone and does nothing
      engine.reset();
    } else {
      engine.reset();
      store.reset();
    }
    EXPECT_TRUE(heldByTheFrames.expired()) << label << ": the suspended frames are freed";
    EXPECT_FALSE(ranOn) << label << ": nothing after an await runs";
    // The task handle outlives the store and the engine, and must report cancellation rather than
    // stay pending.
    EXPECT_TRUE(opened.IsCanceled()) << label;
  }
}
