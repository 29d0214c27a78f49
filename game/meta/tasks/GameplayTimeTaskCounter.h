#pragma once
// Advances TarvaneEnjoyer once every 60 seconds of real time from the moment it starts, for as
// long as its object lives (a scene change loses the partial minute).
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace bonebox {

class IGameplayTasksService;

class GameplayTimeTaskCounter : public engine::Component {
 public:
  static constexpr float kPeriodSeconds = 60.0f;

  void Construct(IGameplayTasksService* gameplayTasksService) { _gameplayTasksService = gameplayTasksService; }
  void Start() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
  }

 private:
  engine::Sequence Count();

  IGameplayTasksService* _gameplayTasksService = nullptr;
  engine::SequenceHandle _counting;
};

}  // namespace bonebox
