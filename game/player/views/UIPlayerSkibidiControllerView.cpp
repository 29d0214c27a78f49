/*
 * Shows the view's root, then hides the view-mode button whatever is being controlled; an entity
 * is not asked for it.
 */
#include "game/player/views/UIPlayerSkibidiControllerView.h"

#include "engine/serialization/Registration.h"
#include "game/core/ui/items/ItemViews.h"

namespace bonebox {

void UIPlayerSkibidiControllerView::Init() {
  ShowRoot();
  items::SetShown(_viewModeButton, false);
}

ENGINE_REGISTER_COMPONENT(UIPlayerSkibidiControllerView, "bonebox.UIPlayerSkibidiControllerView")

}  // namespace bonebox
