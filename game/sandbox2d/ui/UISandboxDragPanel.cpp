/*
 * Switches the flat sandbox's controller to drag mode whenever the panel is shown, before the base
 * panel's own Show; in a scene without the controller the panel simply shows.
 */
#include "game/sandbox2d/ui/UISandboxDragPanel.h"

#include "engine/serialization/Registration.h"
#include "game/sandbox2d/SandboxController2D.h"

namespace bonebox {

void UISandboxDragPanel::Construct(engine::Optional<SandboxController2D> sandboxController2D) {
  _sandboxController2D = sandboxController2D.Get();
}

void UISandboxDragPanel::Show() {
  if (SandboxController2D* controller = _sandboxController2D.Get()) controller->ChangeMode(SandboxControllerState::Drag);
  UIPanel::Show();
}

ENGINE_REGISTER_COMPONENT(UISandboxDragPanel, "bonebox.UISandboxDragPanel")

}  // namespace bonebox
