/*
 * Checks the components that push gameplay tasks forward by themselves, one by the passing of time
 * and one by being enabled. A recording service stands in for the real one and keeps the ids in
 * order of arrival. Counters are built dormant, given the service, and only then awakened, so
 * their first enable already has somewhere to report.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/meta/tasks/GameplayTimeTaskCounter.h"
#include "game/meta/tasks/IGameplayTasksService.h"
#include "game/meta/tasks/LocationEntranceTaskCounter.h"

namespace bonebox {
namespace {

class RecordingTasks : public IGameplayTasksService {
 public:
  void RewardTask(TaskID) override {}
  void CompleteTaskProgressByID(TaskID) override {}
  void RestoreTask(TaskID) override {}
  void IncreaseGameplayTaskProgressByID(TaskID id) override { increased.push_back(id); }
  bool HasAnyCompletedTasks() const override { return false; }
  std::vector<TaskID> increased;
};

TEST(GameplayTimeTaskCounterTest, CountsEveryMinuteOfRealTimeEvenInSlowMotion) {
  RecordingTasks tasks;
  engine::Engine engine;
  auto* counter = engine.CreateDormantGameObject("Counter", nullptr)->AddComponent<GameplayTimeTaskCounter>();
  counter->Construct(&tasks);
  engine.Awaken(counter->gameObject());
  engine::Time::SetTimeScale(0.3f);
  for (int frame = 0; frame < 599; ++frame) engine.Step(0.1f);  // 59.9 s
  EXPECT_TRUE(tasks.increased.empty());
  for (int frame = 0; frame < 610; ++frame) engine.Step(0.1f);  // to 120.9 s
  // The minutes end at 60 and 120 s, so 120.9 s gives two. Scaled by 0.3 it would be about 36 s
  // and give none.
  EXPECT_EQ(tasks.increased, (std::vector<TaskID>(2, TaskID::TarvaneEnjoyer)));
}

TEST(LocationEntranceTaskCounterTest, CountsItsTaskAtEveryEnable) {
  RecordingTasks tasks;
  engine::Engine engine;
  engine::GameObject* object = engine.CreateDormantGameObject("Entrance", nullptr);
  auto* counter = object->AddComponent<LocationEntranceTaskCounter>();
  counter->Construct(&tasks);
  engine.Awaken(*object);
  // Awaken was the first enable and this pair makes the second. No task was set, hence None.
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_EQ(tasks.increased.size(), 2u);
  EXPECT_EQ(tasks.increased[0], TaskID::None);
}

}  // namespace
}  // namespace bonebox
