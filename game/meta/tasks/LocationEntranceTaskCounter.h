#pragma once
// Advances its task each time it is enabled: a location scene that carries it counts an entrance.
#include "engine/core/Component.h"
#include "game/core/catalogue/CatalogueEnums.h"

namespace bonebox {

class IGameplayTasksService;

class LocationEntranceTaskCounter : public engine::Component {
 public:
  void Construct(IGameplayTasksService* gameplayTasksService) { _gameplayTasksService = gameplayTasksService; }
  void OnEnable() override;

  TaskID gameplayTask() const { return _gameplayTask; }

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_gameplayTask", &LocationEntranceTaskCounter::_gameplayTask);
  }

 private:
  TaskID _gameplayTask = TaskID::None;
  IGameplayTasksService* _gameplayTasksService = nullptr;
};

}  // namespace bonebox
