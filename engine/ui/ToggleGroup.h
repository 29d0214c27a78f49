#pragma once
// Keeps at most one of its toggles on: a toggle of the group that turns on turns the others off
// (they raise their value change first, then it raises its own). Without `allowSwitchOff` one
// always stays on once any is: a click on the toggle that is on does nothing and code cannot turn
// it off, only turning another one on moves the choice; on Start, a group with none on turns its
// first toggle on. A toggle belongs to the group while it is enabled on an active object.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
 public:
  bool allowSwitchOff() const { return _allowSwitchOff; }
  void SetAllowSwitchOff(bool allow) { _allowSwitchOff = allow; }

  bool AnyTogglesOn() const;
  // The first toggle that is on, in joining order, or null.
  Toggle* FirstActiveToggle() const;
  // Turns every toggle off, even when switching off is not allowed (a reset from code).
  void SetAllTogglesOff(bool sendCallback = true);
  // Turns every other toggle off; `toggle` is the one that just turned on.
  void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
  // Whether `toggle` may turn off: switching off is allowed or another toggle is on.
  bool MayTurnOff(const Toggle& toggle) const;

  void RegisterToggle(Toggle& toggle);
  void UnregisterToggle(Toggle& toggle);

  void Start() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("allowSwitchOff", &ToggleGroup::_allowSwitchOff);
  }

 private:
  // Turns off every toggle that is on except `except` (which may be null).
  void TurnOffAllBut(const Toggle* except, bool sendCallback);

  std::vector<Handle<Toggle>> _toggles;
  bool _allowSwitchOff = false;
};

}  // namespace engine
