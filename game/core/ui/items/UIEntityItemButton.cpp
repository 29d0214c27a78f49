/*
 * Fills one list entry from the record stored beforehand and relays its button's presses as
 * ItemClicked. Init and Dispose share the record and the subscription token: Init renews the
 * subscription, Dispose drops both, and destruction runs Dispose too. After Dispose, Init does
 * nothing until a record is set again.
 */
#include "game/core/ui/items/UIEntityItemButton.h"

#include "engine/serialization/Registration.h"
#include "game/core/catalogue/ResourceEntity.h"
#include "game/core/ui/items/ItemViews.h"

namespace bonebox {

void UIEntityItemButton::Init() {
  if (!_resourceEntity) return;
  engine::Image* avatar = _avatar.Get();
  if (avatar) avatar->SetSprite(_resourceEntity->UIIcon());
  items::SetText(_name, items::UpperCase(_resourceEntity->ResourceName()));

  engine::Image* outline = _avatarOutline.Get();
  auto look = [&](bool outlined, bool locked, bool inDevelopment, const engine::Color& iconColor) {
    if (outline) outline->SetOutline(outlined);
    items::SetShown(_lockerObjects, locked);
    items::SetShown(_inDevelop, inDevelopment);
    if (avatar) avatar->SetColor(iconColor);
  };
  switch (_resourceEntity->Status()) {
    case EntityStatus::Unlocked: look(false, false, false, engine::Color(1, 1, 1, 1)); break;
    case EntityStatus::Locked: look(true, true, false, engine::Color(1, 1, 1, 0.6f)); break;
    // Alpha 0 makes the icon itself invisible, while the name set above stays readable.
    case EntityStatus::InDevelopment: look(false, false, true, engine::Color(0, 0, 0, 0)); break;
    // A hidden thing keeps whatever outline, locks, mark and icon colour the entry already has.
    case EntityStatus::Hidden: break;
  }

  // Badges are only ever switched on: a template shows none until a thing has the feature.
  for (EntityPossibilities possibility : _resourceEntity->Possibilities())
    for (const PossibilityIcon& entry : _posibilitiesIcons)
      if (entry.possibility == possibility) items::SetShown(entry.icon, true);

  if (UIHighlightedButton* button = _button.Get()) {
    // Dropping the held token first keeps a repeated Init from adding a second subscription, which
    // would raise ItemClicked twice per press.
    button->ButtonClicked.Unsubscribe(_clicked);
    _clicked = button->ButtonClicked.Subscribe([this](UIButton* pressed) { OnButtonClicked(pressed); });
  }
}

void UIEntityItemButton::Dispose() {
  if (engine::Image* avatar = _avatar.Get()) avatar->SetSprite("");
  _resourceEntity = nullptr;
  if (UIHighlightedButton* button = _button.Get()) button->ButtonClicked.Unsubscribe(_clicked);
  _clicked = {};
}

ENGINE_REGISTER_COMPONENT(UIEntityItemButton, "bonebox.UIEntityItemButton")

}  // namespace bonebox
