#pragma once
// The slow-motion button's gauge: its image fills as time slows (empty at normal speed, full at
// the slowest), following the time service while enabled.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"

namespace bonebox {

class TimeService;

class UITimeButtonView : public engine::Component {
 public:
  void Construct(TimeService* timeService) { _timeService = timeService; }

  void OnEnable() override;
  void OnDisable() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_image", &UITimeButtonView::_image);
  }

 private:
  void Apply(float value);

  engine::Handle<engine::Image> _image;
  TimeService* _timeService = nullptr;
  engine::ScopedSubscription<float> _timeValueChanged;
};

}  // namespace bonebox
