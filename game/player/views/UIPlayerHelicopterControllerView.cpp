/*
 * Takes one answer about guns and uses it for both the fire-mode panel and the shot buttons,
 * before modes and aim are started. An unset panel is passed over.
 */
#include "game/player/views/UIPlayerHelicopterControllerView.h"

#include "engine/serialization/Registration.h"

namespace bonebox {

void UIPlayerHelicopterControllerView::Init() {
  ShowRoot();
  const bool guns = HasGuns();
  if (UIModesPanel* modes = _modesPanel.Get()) modes->gameObject().SetActive(guns);
  ApplyShotButtons(guns);
  StartModesAndAim();
}

ENGINE_REGISTER_COMPONENT(UIPlayerHelicopterControllerView, "bonebox.UIPlayerHelicopterControllerView")

}  // namespace bonebox
