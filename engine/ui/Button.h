#pragma once
// Raises onClick when a pointer presses and releases on it while it is interactable.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  UiEvent<> onClick;
  void OnPointerClick(PointerEventData& data) override;
};

// A switch; a click flips it.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  bool isOn() const { return _isOn; }
  // Raises onValueChanged when the state changes.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on) { _isOn = on; }
  UiEvent<bool> onValueChanged;
  void OnPointerClick(PointerEventData& data) override;

  template <class L>
  static void DeclareFields(L& f) {
    Selectable::DeclareFields(f);
    f.Field("isOn", &Toggle::_isOn);
  }

 private:
  bool _isOn = false;
};

}  // namespace engine
