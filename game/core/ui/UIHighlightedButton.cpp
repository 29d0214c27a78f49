/*
 * Switches between two looks by turning two opposite lists of objects on and off, and records
 * which one is shown.
 */
#include "game/core/ui/UIHighlightedButton.h"

#include "engine/serialization/Registration.h"

namespace bonebox {
namespace {

// Empty or expired handles are passed over, so a template may leave entries unset.
void SetAllActive(const std::vector<engine::Handle<engine::GameObject>>& objects, bool active) {
  for (const auto& object : objects)
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

void UIHighlightedButton::Highlight() {
  SetAllActive(_activateObjects, true);
  // Runs second, so an object in both lists ends up inactive here and active after Unhighlight.
  SetAllActive(_deactivateObjects, false);
  _isHighlighted = true;
}

void UIHighlightedButton::Unhighlight() {
  SetAllActive(_activateObjects, false);
  SetAllActive(_deactivateObjects, true);
  _isHighlighted = false;
}

ENGINE_REGISTER_COMPONENT(UIHighlightedButton, "bonebox.UIHighlightedButton")

}  // namespace bonebox
