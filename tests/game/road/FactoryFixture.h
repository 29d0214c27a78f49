#pragma once
// A small catalogue of its own (a prop, characters, a vehicle and broken records) over templates
// whose roles are the journaling stand-ins, with the entities factory made as a location makes
// it, stepped headless.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/di/DiContainer.h"
#include "engine/platform/Log.h"
#include "game/core/catalogue/AssetProviderService.h"
#include "game/core/catalogue/StaticDataService.h"
#include "game/core/factories/EntitiesFactory.h"
#include "game/entities/interactive/InteractableObject.h"
#include "tests/game/core/TempContent.h"
#include "tests/game/road/RoadTestRoles.h"

namespace bonebox::road {

inline constexpr const char* kCrateID = "crate";
inline constexpr const char* kSoldierID = "soldier";
inline constexpr const char* kCarID = "car";

class FactoryFixture : public ::testing::Test {
 protected:
  FactoryFixture();
  ~FactoryFixture() override { Journal().clear(); }

  // Steps until the task completes; fails the test when it never does.
  template <class T>
  void Await(const engine::Task<T>& task) {
    ASSERT_TRUE(_engine.StepUntil([&] { return task.IsCompleted(); }, 120));
  }
  // Entities in the scene that are not on their way out.
  std::vector<std::string> LiveEntities() const;
  // The factory's announcements, as "<event> <id> <object name>".
  const std::vector<std::string>& Announced() const { return _announced; }

  engine::log::LogCapture _log;
  testing::TempContent _content;
  engine::Engine _engine;
  engine::AssetStore _store{_content.root()};
  StaticDataService _catalogue{_store};
  AssetProviderService _assets{_store};
  engine::DiContainer _container;
  EntitiesFactory _factory{_container, _assets, _catalogue};
  std::vector<std::string> _announced;
};

}  // namespace bonebox::road
