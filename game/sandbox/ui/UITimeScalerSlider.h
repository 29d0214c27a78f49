#pragma once
// The slow-motion slider: its value (0 slowest, 1 normal speed) is the time service's time value.
// When enabled it first shows the current value, and only then listens, so showing it changes
// nothing. The slider defaults to the one on the same object.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Slider.h"

namespace bonebox {

class TimeService;

class UITimeScalerSlider : public engine::Component {
 public:
  void Construct(TimeService* timeService) { _timeService = timeService; }

  void OnEnable() override;
  void OnDisable() override;
  void ChangeTimeScale(float value);

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_slider", &UITimeScalerSlider::_slider);
  }

 private:
  engine::Handle<engine::Slider> _slider;
  TimeService* _timeService = nullptr;
  engine::Handle<engine::Slider> _listened;
  engine::SubscriptionToken _valueChanged;
};

}  // namespace bonebox
