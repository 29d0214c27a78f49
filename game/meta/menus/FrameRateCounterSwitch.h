#pragma once
// Shows the frame-rate counter overlay while the settings' frame-rate display is on, in every
// scene: it sits with the application context beside the overlay and follows each graphics
// change. The developers' testing window may still show or hide the overlay by hand; the next
// change of the setting takes over again.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace bonebox {

class GameSettingsService;

class FrameRateCounterSwitch : public engine::Component {
 public:
  void Construct(GameSettingsService* gameSettingsService) { _gameSettingsService = gameSettingsService; }

  void OnEnable() override;
  void OnDisable() override;
  // Shows the overlay exactly when the stored setting is on.
  void Apply();

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_counter", &FrameRateCounterSwitch::_counter);
  }

 private:
  engine::Handle<engine::GameObject> _counter;
  GameSettingsService* _gameSettingsService = nullptr;
  engine::SubscriptionToken _changed;
};

}  // namespace bonebox
