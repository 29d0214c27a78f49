#pragma once
// The touch pad under the sandbox window's buttons: dragging a finger (or the mouse) over the
// free screen turns the sandbox camera. The pad defaults to the one on the same object.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/di/Dependencies.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/OnScreenControls.h"

namespace bonebox {

class Sandbox;
class SandboxCameraView;

class UISandboxLookPad : public engine::Component {
 public:
  // Degrees the camera turns per canvas unit dragged, relative to the camera's look rate.
  static constexpr float kDragScale = 3.0f;

  void Construct(engine::Optional<Sandbox> sandbox) { _sandbox = sandbox.Get(); }

  void OnEnable() override;
  void OnDisable() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_touchpad", &UISandboxLookPad::_touchpad);
  }

 private:
  engine::Handle<engine::OnScreenTouchpad> _touchpad;
  engine::Handle<Sandbox> _sandbox;
  engine::Handle<engine::OnScreenTouchpad> _listened;
  engine::SubscriptionToken _deltaToken;
};

}  // namespace bonebox
