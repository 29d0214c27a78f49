/*
 * Ties a slider to the time service's value while the component is enabled: enabling copies the
 * value in and subscribes, and each slider change is then passed to the service until disabling
 * ends the subscription.
 */
#include "game/sandbox/ui/UITimeScalerSlider.h"

#include "engine/core/GameObject.h"
#include "engine/serialization/Registration.h"
#include "game/core/services/TimeService.h"

namespace bonebox {

void UITimeScalerSlider::OnEnable() {
  if (!_slider) _slider = gameObject().GetComponent<engine::Slider>();
  engine::Slider* slider = _slider.Get();
  if (!slider || !_timeService) return;
  slider->SetValue(_timeService->CurentTimeValue());
  _listened = slider;
  _valueChanged = slider->onValueChanged.AddListener([this](float value) { ChangeTimeScale(value); });
}

void UITimeScalerSlider::OnDisable() {
  // The listener is taken off the slider it was added to, which _listened remembers even if
  // _slider has since been pointed elsewhere.
  if (engine::Slider* slider = _listened.Get()) slider->onValueChanged.RemoveListener(_valueChanged);
  _listened = nullptr;
  _valueChanged = {};
}

void UITimeScalerSlider::ChangeTimeScale(float value) {
  if (_timeService) _timeService->SetTimeValue(value);
}

ENGINE_REGISTER_COMPONENT(UITimeScalerSlider, "bonebox.UITimeScalerSlider")

}  // namespace bonebox
