/*
 * Holds a list of handles to toggles and enforces the group's choice over it. Toggles join and
 * leave through registration, and both turning off the others and resetting all run through
 * TurnOffAllBut. Handles can go empty, so each lookup tests them.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Button.h"

namespace engine {

bool ToggleGroup::AnyTogglesOn() const { return FirstActiveToggle() != nullptr; }

Toggle* ToggleGroup::FirstActiveToggle() const {
  for (const Handle<Toggle>& t : _toggles)
    if (Toggle* toggle = t.Get(); toggle && toggle->isOn()) return toggle;
  return nullptr;
}

bool ToggleGroup::MayTurnOff(const Toggle& toggle) const {
  if (_allowSwitchOff) return true;
  for (const Handle<Toggle>& t : _toggles)
    if (Toggle* other = t.Get(); other && other != &toggle && other->isOn()) return true;
  return false;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) { TurnOffAllBut(&toggle, sendCallback); }

void ToggleGroup::SetAllTogglesOff(bool sendCallback) { TurnOffAllBut(nullptr, sendCallback); }

void ToggleGroup::TurnOffAllBut(const Toggle* except, bool sendCallback) {
  // By index: a value-changed handler may add or drop toggles.
  for (size_t i = 0; i < _toggles.size(); ++i) {
    // Fetched afresh on each pass, since a callback from the previous one may have changed the
    // list.
    Toggle* other = _toggles[i].Get();
    if (other && other != except && other->isOn()) other->ApplyIsOn(false, sendCallback);
  }
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
  // Drops dead handles first; a toggle already listed then keeps its place, which matters because
  // the order decides the first toggle.
  std::erase_if(_toggles, [](const Handle<Toggle>& t) { return !t; });
  for (const Handle<Toggle>& t : _toggles)
    if (t.Get() == &toggle) return;
  _toggles.emplace_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
  std::erase_if(_toggles, [&](const Handle<Toggle>& t) { return !t || t.Get() == &toggle; });
}

void ToggleGroup::Start() {
  if (_allowSwitchOff || AnyTogglesOn()) return;
  // Only toggles registered by now are candidates; an empty group stays without a choice.
  for (size_t i = 0; i < _toggles.size(); ++i)
    if (Toggle* t = _toggles[i].Get()) {
      t->SetIsOn(true);
      return;
    }
}

}  // namespace engine
