#pragma once
// A UI factory over the shipped templates, with an engine to step and a parent for list items.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "engine/di/DiContainer.h"
#include "game/core/catalogue/AssetProviderService.h"
#include "game/core/ui/UIFactory.h"

namespace bonebox::testing {

class UIFactoryFixture : public ::testing::Test {
 protected:
  // Steps frames until the task ends (templates load on a later frame).
  template <class T>
  void StepUntilDone(const engine::Task<T>& task) {
    for (int i = 0; i < 20 && !task.IsCompleted(); ++i) _engine.Step(0.02f);
  }

  // The item the creation made: under the list's parent and bound nowhere.
  template <class T>
  T* Made(engine::Task<T*> task) {
    StepUntilDone(task);
    EXPECT_TRUE(task.IsCompletedSuccessfully()) << (task.IsFaulted() ? task.ErrorMessage() : "not completed");
    if (!task.IsCompletedSuccessfully()) return nullptr;
    T* item = task.Result();
    EXPECT_EQ(item->transform().parent(), &_parent->transform());
    EXPECT_EQ(_container.TryResolve<T>(), nullptr) << "items are bound nowhere";
    return item;
  }

  engine::Engine _engine;
  engine::AssetStore _store{std::filesystem::path(BONEBOX_SOURCE_DIR) / "content"};
  engine::DiContainer _container;
  AssetProviderService _assets{_store};
  UIFactory _factory{_container, _assets, nullptr};
  engine::GameObject* _parent = _engine.CreateGameObject("List");
};

}  // namespace bonebox::testing
