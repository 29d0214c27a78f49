#pragma once
// Writes a slider's value into a text while enabled, in the number's shortest general form.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"

namespace bonebox {

class UISliderValueDrawer : public engine::Component {
 public:
  static std::string FormatValue(float value);

  void OnEnable() override;
  void OnDisable() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_slider", &UISliderValueDrawer::_slider);
    f.Field("_text", &UISliderValueDrawer::_text);
  }

 private:
  void Draw(float value);

  engine::Handle<engine::Slider> _slider;
  engine::Handle<engine::Text> _text;
  engine::Handle<engine::Slider> _listened;
  engine::SubscriptionToken _valueChanged;
};

}  // namespace bonebox
