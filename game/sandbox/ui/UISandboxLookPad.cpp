/*
 * Feeds touchpad drags to the sandbox camera while the component is enabled: OnEnable subscribes
 * to the pad and OnDisable removes that subscription.
 */
#include "game/sandbox/ui/UISandboxLookPad.h"

#include "engine/core/GameObject.h"
#include "engine/serialization/Registration.h"
#include "game/sandbox/mode/Sandbox.h"
#include "game/sandbox/mode/SandboxCameraView.h"

namespace bonebox {

void UISandboxLookPad::OnEnable() {
  if (!_touchpad) _touchpad = gameObject().GetComponent<engine::OnScreenTouchpad>();
  engine::OnScreenTouchpad* pad = _touchpad.Get();
  if (!pad) return;
  // Remembers the pad that was subscribed to, so OnDisable takes the token back from that one even
  // if _touchpad has changed.
  _listened = pad;
  engine::Handle<Sandbox> sandbox = _sandbox;
  _deltaToken = pad->TouchDeltaChanged.AddListener([sandbox](engine::Vector2 delta) {
    Sandbox* live = sandbox.Get();
    SandboxCameraView* view = live ? live->gameObject().GetComponent<SandboxCameraView>() : nullptr;
    // With a scale of 3, a drag of (10, -2) reaches Turn as (30, -6).
    if (view) view->Turn(delta * kDragScale);
  });
}

void UISandboxLookPad::OnDisable() {
  if (engine::OnScreenTouchpad* pad = _listened.Get()) pad->TouchDeltaChanged.RemoveListener(_deltaToken);
  _listened = nullptr;
  _deltaToken = {};
}

ENGINE_REGISTER_COMPONENT(UISandboxLookPad, "bonebox.UISandboxLookPad")

}  // namespace bonebox
