#pragma once
// Raises onClick when a pointer presses and releases on it while it is interactable.
#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class ToggleGroup;

class Button : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<> onClick;
  void OnPointerClick(PointerEventData& data) override;
};

// A switch; a click flips it. In a ToggleGroup, turning on turns the group's others off, and
// turning off may be refused (see ToggleGroup).
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  bool isOn() const { return _isOn; }
  // Raises onValueChanged when the state changes.
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  UiEvent<bool> onValueChanged;

  ToggleGroup* group() const { return _group.Get(); }
  // Leaves the current group and joins `group` (null: none). Joining while on turns the group's
  // others off.
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(PointerEventData& data) override;
  void OnEnable() override;
  void OnDisable() override;

  template <class L>
  static void DeclareFields(L& f) {
    Selectable::DeclareFields(f);
    f.Field("isOn", &Toggle::_isOn);
    f.Field("group", &Toggle::_group);
  }

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  // Sets the state with no group rule, for the group itself.
  void ApplyIsOn(bool on, bool notify);
  // The group, while it and this toggle take part (enabled on active objects).
  ToggleGroup* ActiveGroup() const;
  void Join();
  void Leave();

  bool _isOn = false;
  Handle<ToggleGroup> _group;
  bool _registered = false;
};

}  // namespace engine
