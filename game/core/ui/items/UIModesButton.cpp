/*
 * Picks one icon by button type and keeps it in _image, which Highlight and Unhighlight then tint;
 * until an Init finds an icon, both do nothing.
 */
#include "game/core/ui/items/UIModesButton.h"

#include "engine/serialization/Registration.h"
#include "game/core/ui/items/ItemViews.h"

namespace bonebox {

void UIModesButton::Init(UIShotButtonViewType uIShotButtonViewType) {
  for (const ShotButtonIcon& entry : Icons) {
    // An entry of the right type but without an icon is passed over, so a later one can still
    // match.
    if (entry.type != uIShotButtonViewType || !entry.icon) continue;
    items::SetShown(entry.icon, true);
    _image = entry.icon;
    return;
  }
}

void UIModesButton::Highlight() {
  if (engine::Image* image = _image.Get()) image->SetColor(engine::Color(1.0f, 0.8f, 0.0f, 1.0f));
}

void UIModesButton::Unhighlight() {
  if (engine::Image* image = _image.Get()) image->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
}

ENGINE_REGISTER_COMPONENT(UIModesButton, "bonebox.UIModesButton")

}  // namespace bonebox
