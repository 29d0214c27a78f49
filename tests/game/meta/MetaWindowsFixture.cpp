#include "tests/game/meta/MetaWindowsFixture.h"

#include "game/core/catalogue/GameplayTask.h"

namespace bonebox::metawindows {

bool FakeTasks::HasAnyCompletedTasks() const {
  for (GameplayTask* task : _catalogue.GetAllGameplayTasks())
    if (task->GameplayTaskState == GameplayTaskState::Completed) return true;
  return false;
}

GameplayTask* FakeTasks::Find(TaskID taskID) const {
  for (GameplayTask* task : _catalogue.GetAllGameplayTasks())
    if (task->TaskID == taskID) return task;
  return nullptr;
}

void FakeTasks::SetState(TaskID taskID, GameplayTaskState state) {
  if (GameplayTask* task = Find(taskID)) task->GameplayTaskState = state;
  TaskStateChanged.Raise(taskID);
}

MetaWindowsStage::MetaWindowsStage() {
  _catalogue.Load();
  _container.Bind<IUIService>().FromInstance(&_ui);
  _container.Bind<UIFactory>().FromInstance(&_factory);
  _container.Bind<IStaticDataService>().FromInstance(static_cast<IStaticDataService*>(&_catalogue));
  _container.Bind<IAdvertisingService>().FromInstance(&_ads);
  _container.Bind<IAnalyticsService>().FromInstance(&_analytics);
  _container.Bind<IEconomicService>().FromInstance(&_economy);
  _container.Bind<IGameplayTasksService>().FromInstance(&_tasks);
  _container.Bind<IPersistanceDataService>().FromInstance(&_persistance);
}

std::vector<std::string> MetaWindowsStage::OpenWindows() const {
  std::vector<std::string> names;
  for (UIWindow* window : _engine.FindObjectsOfType<UIWindow>(true))
    if (window->IsOpen() && !window->gameObject().IsBeingDestroyed()) names.push_back(window->gameObject().name());
  std::sort(names.begin(), names.end());
  return names;
}

void MetaWindowsStage::Click(engine::GameObject& root, const std::string& name) {
  engine::GameObject* object = testing::FindChild(root, name);
  ASSERT_NE(object, nullptr) << "no \"" << name << "\" in " << root.name();
  auto* button = object->GetComponent<engine::Button>();
  ASSERT_NE(button, nullptr) << name << " has no button";
  ASSERT_TRUE(object->activeInHierarchy()) << name << " is not on screen";
  button->onClick.Invoke();
  Step(3);
}

std::string MetaWindowsStage::TextOf(engine::GameObject& root, const std::string& name) {
  engine::GameObject* object = testing::FindChild(root, name);
  auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
  return text ? text->text() : "<no text " + name + ">";
}

bool MetaWindowsStage::Shown(engine::GameObject& root, const std::string& name) {
  engine::GameObject* object = testing::FindChild(root, name);
  return object && object->activeInHierarchy();
}

}  // namespace bonebox::metawindows
