#pragma once
// A widget the player can use: it can be made non-interactable, directly or by a canvas group.
#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Graphic;

class Selectable : public Component {
 public:
  bool interactable() const { return _interactable; }
  void SetInteractable(bool v) { _interactable = v; }
  // Interactable itself, enabled on an active object, and allowed by every canvas group above.
  bool IsInteractable() const;
  // Held down by a pointer right now.
  bool isPressed() const { return _pressCount > 0; }

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("interactable", &Selectable::_interactable);
  }

 protected:
  friend class EventSystem;
  int _pressCount = 0;

 private:
  bool _interactable = true;
};

}  // namespace engine
