#pragma once
// A button with a highlighted look: highlighting shows one list of objects and hides another. It
// is a visual state only; the button stays clickable.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/core/ui/UIButton.h"

namespace bonebox {

class UIHighlightedButton : public UIButton {
 public:
  bool IsHighlighted() const { return _isHighlighted; }
  virtual void Highlight();
  virtual void Unhighlight();

  template <class L>
  static void DeclareFields(L& f) {
    UIButton::DeclareFields(f);
    f.Field("_activateObjects", &UIHighlightedButton::_activateObjects);
    f.Field("_deactivateObjects", &UIHighlightedButton::_deactivateObjects);
  }

 private:
  std::vector<engine::Handle<engine::GameObject>> _activateObjects;
  std::vector<engine::Handle<engine::GameObject>> _deactivateObjects;
  bool _isHighlighted = false;
};

}  // namespace bonebox
