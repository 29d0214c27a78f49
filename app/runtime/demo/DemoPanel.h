#pragma once
// The engine demo's panel: a button that counts its clicks into a label and a slider that scales
// a target object, showing that widgets react to mouse and touch.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Slider.h"

namespace bonebox::app {

class DemoPanel : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("button", &DemoPanel::_button)
        .Field("label", &DemoPanel::_label)
        .Field("slider", &DemoPanel::_slider)
        .Field("target", &DemoPanel::_target);
  }

 private:
  engine::Handle<engine::Button> _button;
  engine::Handle<engine::Text> _label;
  engine::Handle<engine::Slider> _slider;
  engine::Handle<engine::Transform> _target;
  engine::SubscriptionToken _clickToken;
  engine::SubscriptionToken _sliderToken;
  int _clicks = 0;
};

}  // namespace bonebox::app
