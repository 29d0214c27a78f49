/*
 * Switches a view's root object on and off, with Dispose also hiding the fire-mode row.
 */
#include "game/player/views/UIControllerView.h"

#include "engine/serialization/Registration.h"
#include "game/core/ui/items/ItemViews.h"

namespace bonebox {

void UIControllerView::Dispose() {
  HideRoot();
  if (UIModesPanel* modes = _modesPanel.Get()) modes->Hide();
}

void UIControllerView::ShowRoot() { items::SetShown(_root, true); }
void UIControllerView::HideRoot() { items::SetShown(_root, false); }

// An empty root handle counts as not shown.
bool UIControllerView::IsRootShown() const {
  engine::GameObject* root = _root.Get();
  return root && root->activeSelf();
}

ENGINE_REGISTER_COMPONENT(UIPlayerCreatureControllerView, "bonebox.UIPlayerCreatureControllerView")

}  // namespace bonebox
