/*
 * Keeps an image's fill at one minus the time value, first on enabling and then on each change
 * until disabling.
 */
#include "game/sandbox/hud/UITimeButtonView.h"

#include "engine/serialization/Registration.h"
#include "game/core/services/TimeService.h"

namespace bonebox {

void UITimeButtonView::OnEnable() {
  if (!_timeService) return;
  _timeValueChanged = engine::ScopedSubscription<float>(_timeService->TimeValueChanged, [this](float value) { Apply(value); });
  // Changes made while disabled were not heard, so the gauge catches up here.
  Apply(_timeService->CurentTimeValue());
}

void UITimeButtonView::OnDisable() {
  _timeValueChanged.Reset();
}

void UITimeButtonView::Apply(float value) {
  // A time value of 0.25 fills 0.75 of the image.
  if (engine::Image* image = _image.Get()) image->SetFillAmount(1 - value);
}

ENGINE_REGISTER_COMPONENT(UITimeButtonView, "bonebox.UITimeButtonView")

}  // namespace bonebox
