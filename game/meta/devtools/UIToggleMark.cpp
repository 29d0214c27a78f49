/*
 * Mirrors the toggle's state onto the mark object. OnEnable subscribes and applies the current
 * value once, since the listener hears only later changes; OnDisable removes the listener, which
 * captures this component.
 */
#include "game/meta/devtools/UIToggleMark.h"

#include "engine/serialization/Registration.h"
#include "engine/ui/Button.h"

namespace bonebox {

void UIToggleMark::OnEnable() {
  engine::Toggle* toggle = GetComponent<engine::Toggle>();
  if (!toggle) return;
  _changed = toggle->onValueChanged.AddListener([this](bool on) { Apply(on); });
  Apply(toggle->isOn());
}

void UIToggleMark::OnDisable() {
  if (engine::Toggle* toggle = GetComponent<engine::Toggle>()) toggle->onValueChanged.RemoveListener(_changed);
  _changed = {};
}

void UIToggleMark::Apply(bool on) {
  if (engine::GameObject* mark = _mark.Get()) mark->SetActive(on);
}

ENGINE_REGISTER_COMPONENT(UIToggleMark, "bonebox.UIToggleMark")

}  // namespace bonebox
