/*
 * Shows or hides a panel by switching its whole object. The flag changes before the event goes
 * out, so listeners already read the new state.
 */
#include "game/core/ui/UIPanel.h"

#include "engine/core/GameObject.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

void UIPanel::Show() {
  gameObject().SetActive(true);
  _isShowed = true;
  Showed.Raise(this);
}

void UIPanel::Hide() {
  gameObject().SetActive(false);
  _isShowed = false;
  Hided.Raise(this);
}

ENGINE_REGISTER_COMPONENT(UIPanel, "bonebox.UIPanel")

}  // namespace bonebox
