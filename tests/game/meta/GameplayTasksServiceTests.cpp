/*
 * Runs the gameplay task service over task records written to a temporary folder, with real
 * preferences behind it. Tests call the service by TaskID and then compare the record in memory,
 * the stored values, the announced changes and the analytics events. Stored keys are the record's
 * ID followed by "value" or "state", and the states are stored as 0 in progress, 1 completed and 2
 * rewarded.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "game/core/catalogue/GameplayTask.h"
#include "game/core/catalogue/StaticDataService.h"
#include "game/core/services/PersistanceDataService.h"
#include "game/meta/tasks/GameplayTasksService.h"
#include "game/telemetry/analytics/DummyAnalyticsService.h"
#include "tests/game/core/TempContent.h"

namespace bonebox {
namespace {

// Keeps the completed ids in order, so a test sees both which tasks were reported and how often.
class RecordingAnalytics : public DummyAnalyticsService {
 public:
  void SendTaskCompleteEvent(TaskID id) override { completed.push_back(id); }
  std::vector<TaskID> completed;
};

// Three task records (Sapper with maximum 3, FestiveMood with maximum 0, a second Sapper record
// that lookups never reach) over real preferences.
class GameplayTasksServiceTest : public ::testing::Test {
 protected:
  GameplayTasksServiceTest() {
    _content.Write("StaticData/GameplayTasks/A", R"({"$type": "bonebox.GameplayTask", "ID": "sapper", "TaskID": 14, "MaxValue": 3})");
    _content.Write("StaticData/GameplayTasks/B", R"({"$type": "bonebox.GameplayTask", "ID": "festive", "TaskID": 11, "MaxValue": 0})");
    _content.Write("StaticData/GameplayTasks/C", R"({"$type": "bonebox.GameplayTask", "ID": "sapper2", "TaskID": 14, "MaxValue": 1})");
    // The records must be on disk before the catalogue loads them.
    _catalogue.Load();
    _service.TaskStateChanged.Subscribe([this](TaskID id) { _changes.push_back(id); });
  }

  // Looks up by the text ID because two records share TaskID 14. The reference is to the
  // catalogue's own record, so a test can also change it; an unknown ID throws and fails the test.
  GameplayTask& Task(const char* id) {
    for (GameplayTask* t : _catalogue.GetAllGameplayTasks())
      if (t->ID() == id) return *t;
    throw std::runtime_error("no task");
  }

  // Declared before the service whose subscription writes to it, so it is destroyed after that
  // service. The members below also depend on their order, each being built from earlier ones.
  std::vector<TaskID> _changes;
  testing::TempContent _content;
  engine::AssetStore _store{_content.root()};
  StaticDataService _catalogue{_store};
  engine::Preferences _preferences{_content.root() / "prefs.json"};
  PersistanceDataService _persistance{&_catalogue, &_preferences};
  RecordingAnalytics _analytics;
  GameplayTasksService _service{&_persistance, &_catalogue, &_analytics};
};

TEST_F(GameplayTasksServiceTest, CountingToTheMaximumCompletesOnce) {
  engine::log::LogCapture log;
  _service.IncreaseGameplayTaskProgressByID(TaskID::Sapper);
  _service.IncreaseGameplayTaskProgressByID(TaskID::Sapper);
  // Each count is stored at once, not only the completing one.
  EXPECT_EQ(_preferences.GetInt("sappervalue"), 2);
  _service.IncreaseGameplayTaskProgressByID(TaskID::Sapper);
  _service.IncreaseGameplayTaskProgressByID(TaskID::Sapper);  // ignored: no longer in progress

  EXPECT_EQ(Task("sapper").GameplayTaskState, GameplayTaskState::Completed);
  EXPECT_EQ(Task("sapper").CurrentValue, 3);
  EXPECT_EQ(_preferences.GetInt("sappervalue"), 3);
  EXPECT_EQ(_preferences.GetInt("sapperstate"), 1);
  EXPECT_EQ(log.Count("COMPLETE TASK sapper"), 1u);
  EXPECT_EQ(_analytics.completed, (std::vector<TaskID>{TaskID::Sapper}));
  EXPECT_EQ(_changes, (std::vector<TaskID>(3, TaskID::Sapper)));  // two counts, one completion
  EXPECT_EQ(Task("sapper2").CurrentValue, 0);                      // the first record is the task
  EXPECT_TRUE(_service.HasAnyCompletedTasks());
}

TEST_F(GameplayTasksServiceTest, AStoredCountAboveALoweredMaximumCompletesOnTheNextCount) {
  _preferences.SetInt("sappervalue", 7);
  // Copies the stored 7 into the record; otherwise the count would start from 0 and a single step
  // would not complete the task.
  _persistance.LoadPersistanceDataToStaticData();
  _service.IncreaseGameplayTaskProgressByID(TaskID::Sapper);
  EXPECT_EQ(Task("sapper").GameplayTaskState, GameplayTaskState::Completed);
  // The value is brought down to the maximum of 3 rather than counted on to 8.
  EXPECT_EQ(Task("sapper").CurrentValue, 3);
}

TEST_F(GameplayTasksServiceTest, AMaximumOfZeroNeverCompletesByCounting) {
  // Three counts pass the maximum of 0 and the task still stays in progress, so reaching the
  // maximum is not enough by itself when it is zero.
  for (int i = 0; i < 3; ++i) _service.IncreaseGameplayTaskProgressByID(TaskID::FestiveMood);
  EXPECT_EQ(Task("festive").GameplayTaskState, GameplayTaskState::InProgress);
  EXPECT_EQ(Task("festive").CurrentValue, 3);
}

TEST_F(GameplayTasksServiceTest, ImmediateCompletionHappensOnTheFirstCallOnly) {
  // The first call completes the task; the two repeats send neither an event nor a change, so a
  // caller may repeat the call every frame.
  for (int frame = 0; frame < 3; ++frame) _service.CompleteTaskProgressByID(TaskID::Sapper);
  EXPECT_EQ(_analytics.completed.size(), 1u);
  EXPECT_EQ(_changes.size(), 1u);
}

TEST_F(GameplayTasksServiceTest, RewardThenRestore) {
  _service.CompleteTaskProgressByID(TaskID::Sapper);
  _service.RewardTask(TaskID::Sapper);
  EXPECT_EQ(_preferences.GetInt("sapperstate"), 2);
  EXPECT_EQ(_preferences.GetInt("sappervalue"), 3);
  // A rewarded task no longer counts as completed here.
  EXPECT_FALSE(_service.HasAnyCompletedTasks());

  _service.RestoreTask(TaskID::Sapper);
  EXPECT_EQ(_preferences.GetInt("sapperstate"), 0);
  EXPECT_EQ(_preferences.GetInt("sappervalue"), 0);
  // Restoring puts the task back in progress, so counting works again and starts from 0.
  _service.IncreaseGameplayTaskProgressByID(TaskID::Sapper);
  EXPECT_EQ(Task("sapper").CurrentValue, 1);
}

TEST_F(GameplayTasksServiceTest, RewardingAnInProgressTaskKeepsItsCountInMemory) {
  _service.IncreaseGameplayTaskProgressByID(TaskID::Sapper);
  _service.RewardTask(TaskID::Sapper);
  EXPECT_EQ(Task("sapper").CurrentValue, 1);
  // Rewarding stores the maximum of 3 although the record in memory still says 1, so the two
  // differ here.
  EXPECT_EQ(_preferences.GetInt("sappervalue"), 3);
}

TEST_F(GameplayTasksServiceTest, ProgressSurvivesARestart) {
  _service.IncreaseGameplayTaskProgressByID(TaskID::Sapper);
  ASSERT_TRUE(_preferences.Save());
  engine::Preferences reloaded(_content.root() / "prefs.json");
  reloaded.Load();
  reloaded.SetInt("festivestate", 2);  // a stored Rewarded with value 0 loads as it is
  PersistanceDataService persistance(&_catalogue, &reloaded);
  // The catalogue is shared with the first service, so its leftover 1 is cleared; only a real load
  // can bring it back.
  Task("sapper").CurrentValue = 0;
  persistance.LoadPersistanceDataToStaticData();
  EXPECT_EQ(Task("sapper").CurrentValue, 1);
  EXPECT_EQ(Task("festive").GameplayTaskState, GameplayTaskState::Rewarded);
}

TEST_F(GameplayTasksServiceTest, AnIdWithoutARecordChangesNothing) {
  _service.IncreaseGameplayTaskProgressByID(TaskID::None);
  _service.RewardTask(TaskID::Cleanliness);
  _service.RestoreTask(TaskID::Cleanliness);
  EXPECT_TRUE(_changes.empty());
  // Clean preferences show that nothing was written, not even an unchanged value.
  EXPECT_FALSE(_preferences.IsDirty());
}

}  // namespace
}  // namespace bonebox
