#pragma once
// A small catalogue of its own (a prop, characters, a vehicle and broken records) over templates
// whose roles are the journaling stand-ins, with the entities factory made as a location makes
// it, stepped headless.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "game/entities/interactive/InteractableObject.h"
#include "tests/game/road/RoadTestRoles.h"
#include "tests/game/support/GameFixtures.h"

namespace bonebox::road {

inline constexpr const char* kCrateID = "crate";
inline constexpr const char* kSoldierID = "soldier";
inline constexpr const char* kCarID = "car";

class FactoryFixture : public ::testing::Test, public testing::OwnContentFactory {
 protected:
  FactoryFixture();
  ~FactoryFixture() override { Journal().clear(); }

  // Steps until the task completes; fails the test when it never does.
  template <class T>
  void Await(const engine::Task<T>& task) {
    ASSERT_TRUE(StepUntilDone(task));
  }
  // Entities in the scene that are not on their way out.
  std::vector<std::string> LiveEntities() const;
  // The factory's announcements, as "<event> <id> <object name>".
  const std::vector<std::string>& Announced() const { return _announced; }

  std::vector<std::string> _announced;
};

}  // namespace bonebox::road
