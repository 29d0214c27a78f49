/*
 * Mirrors a slider into a text by listening for changes between enable and disable.
 */
#include "game/core/ui/UISliderValueDrawer.h"

#include <fmt/format.h>

#include "engine/serialization/Registration.h"

namespace bonebox {

std::string UISliderValueDrawer::FormatValue(float value) { return fmt::format("{}", value); }

void UISliderValueDrawer::OnEnable() {
  engine::Slider* slider = _slider.Get();
  if (!slider) return;
  // Remembers which slider was subscribed to, so OnDisable removes the listener from that one even
  // if the slider field has changed since.
  _listened = slider;
  _valueChanged = slider->onValueChanged.AddListener([this](float value) { Draw(value); });
  // Draws the current value at once rather than waiting for the first change; 0.25 shows as
  // "0.25".
  Draw(slider->value());
}

void UISliderValueDrawer::OnDisable() {
  if (engine::Slider* slider = _listened.Get()) slider->onValueChanged.RemoveListener(_valueChanged);
  _listened = nullptr;
}

void UISliderValueDrawer::Draw(float value) {
  if (engine::Text* text = _text.Get()) text->SetText(FormatValue(value));
}

ENGINE_REGISTER_COMPONENT(UISliderValueDrawer, "bonebox.UISliderValueDrawer")

}  // namespace bonebox
