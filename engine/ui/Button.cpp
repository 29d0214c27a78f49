/*
 * Reacts to clicks on buttons and toggles and keeps a toggle in step with its group. Set applies a
 * change directly when no active group is involved; otherwise the group may refuse a switch-off
 * and is told of a switch-on. Enabling, disabling and changing the group register or unregister
 * the toggle through Join and Leave.
 */
#include "engine/ui/Button.h"

#include "engine/ui/ToggleGroup.h"

namespace engine {

void Button::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) onClick.Invoke();
}

ToggleGroup* Toggle::ActiveGroup() const {
  ToggleGroup* g = _group.Get();
  // A disabled group, or one this toggle has not registered with, puts no limits on it.
  return g && _registered && g->isActiveAndEnabled() ? g : nullptr;
}

void Toggle::ApplyIsOn(bool on, bool notify) {
  if (_isOn == on) return;
  _isOn = on;
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::Set(bool on, bool notify) {
  if (_isOn == on) return;
  ToggleGroup* g = ActiveGroup();
  if (!g) {
    ApplyIsOn(on, notify);
    return;
  }
  if (!on && !g->MayTurnOff(*this)) return;
  // Stored before the group is told, so code that runs during the notification already sees this
  // toggle as on.
  _isOn = on;
  // The others hear their change before this one does.
  if (on) g->NotifyToggleOn(*this, notify);
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::Join() {
  ToggleGroup* group = _group.Get();
  if (!group) return;
  group->RegisterToggle(*this);
  _registered = true;
  // A toggle that joins while already on announces itself just as if it had been switched on.
  if (_isOn && group->isActiveAndEnabled()) group->NotifyToggleOn(*this);
}

void Toggle::Leave() {
  if (ToggleGroup* group = _group.Get(); group && _registered) group->UnregisterToggle(*this);
  _registered = false;
}

void Toggle::SetGroup(ToggleGroup* group) {
  // Must run before _group is replaced, as it unregisters from the group the handle still points
  // to.
  Leave();
  _group = group;
  if (isActiveAndEnabled()) Join();
}

void Toggle::OnEnable() { Join(); }
void Toggle::OnDisable() { Leave(); }

void Toggle::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) SetIsOn(!_isOn);
}

}  // namespace engine
