#pragma once
// The frame-rate counter overlay's text: "FPS:" and the rate of a smoothed frame time. It sits
// with the project context, hidden, so that the developers' testing window can show it in any
// scene; it is compiled into every build because the shipped context carries it.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"

namespace bonebox {

class FPScount : public engine::Component {
 public:
  // The smoothed frame time moves this far towards each new frame's time.
  static constexpr float kSmoothing = 0.1f;

  void Update() override;
  float SmoothedFrameTime() const { return deltaTime; }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("fpsText", &FPScount::fpsText);
  }

  engine::Handle<engine::Text> fpsText;

 private:
  float deltaTime = 0;
  int _shownRate = -1;
};

}  // namespace bonebox
