#include <gtest/gtest.h>

#include "ContentFolder.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/di/DiContainer.h"
#include "engine/platform/Log.h"

using namespace engine;
using namespace assettest;

TEST(InstantiateAsync, GivesUpWhenItsParentOrContainerGoesWhileTheTemplateLoads) {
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
      continue;
    }
    EXPECT_TRUE(task.IsFaulted()) << label;
    EXPECT_NE(task.ErrorMessage().find("was not instantiated"), std::string::npos) << label << ": " << task.ErrorMessage();
    EXPECT_EQ(engine.Find("Crate"), nullptr) << label;
  }
}
