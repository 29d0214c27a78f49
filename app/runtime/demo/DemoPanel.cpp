/*
 * Subscribes to the button and slider while enabled; a widget that is not set is skipped.
 */
#include "app/runtime/demo/DemoPanel.h"

#include "engine/core/Transform.h"
#include "engine/serialization/Registration.h"

namespace bonebox::app {

void DemoPanel::OnEnable() {
  if (engine::Button* button = _button.Get())
    _clickToken = button->onClick.AddListener([this] {
      // Counted even without a label, and kept when the panel is disabled and enabled again.
      ++_clicks;
      if (engine::Text* label = _label.Get()) label->SetText("Clicked " + std::to_string(_clicks) + " times");
    });
  if (engine::Slider* slider = _slider.Get())
    _sliderToken = slider->onValueChanged.AddListener([this](float value) {
      // Slider value 0 gives scale 0.5 and 1 gives 1.5, so the target never vanishes at 0.
      if (engine::Transform* target = _target.Get()) target->SetLocalScale(glm::vec3(0.5f + value));
    });
}

void DemoPanel::OnDisable() {
  // The listeners capture this, so they must not outlast the component.
  if (engine::Button* button = _button.Get()) button->onClick.RemoveListener(_clickToken);
  if (engine::Slider* slider = _slider.Get()) slider->onValueChanged.RemoveListener(_sliderToken);
}

}  // namespace bonebox::app

ENGINE_REGISTER_COMPONENT(bonebox::app::DemoPanel, "bonebox.app.DemoPanel")
