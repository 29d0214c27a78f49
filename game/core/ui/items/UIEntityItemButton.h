#pragma once
// One catalogue thing in the spawn panel's list: its icon and upper-case name, a locked look or an
// in-development mark by its status, and one badge per feature it has. Pressing it raises
// ItemClicked. The factory stores the record, then calls Init.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Graphic.h"
#include "game/core/catalogue/CatalogueEnums.h"
#include "game/core/ui/UIHighlightedButton.h"

namespace bonebox {

class ResourceEntity;

// The badge a template shows for one feature of a thing.
struct PossibilityIcon {
  EntityPossibilities possibility = EntityPossibilities{};
  engine::Handle<engine::GameObject> icon;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("possibility", &PossibilityIcon::possibility);
    f.Field("icon", &PossibilityIcon::icon);
  }
};

class UIEntityItemButton : public engine::Component {
 public:
  engine::Event<UIEntityItemButton*> ItemClicked;

  void SetResourceEntity(ResourceEntity* resourceEntity) { _resourceEntity = resourceEntity; }
  ResourceEntity* GetResourceEntity() const { return _resourceEntity; }
  UIHighlightedButton* button() const { return _button.Get(); }

  // Shows the stored record and starts answering presses.
  void Init();
  // Clears the icon, forgets the record and stops answering presses.
  void Dispose();

  void OnDestroy() override { Dispose(); }

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_button", &UIEntityItemButton::_button);
    f.Field("_avatar", &UIEntityItemButton::_avatar);
    f.Field("_avatarOutline", &UIEntityItemButton::_avatarOutline);
    f.Field("_lockerObjects", &UIEntityItemButton::_lockerObjects);
    f.Field("_inDevelop", &UIEntityItemButton::_inDevelop);
    f.Field("_name", &UIEntityItemButton::_name);
    f.Field("_posibilitiesIcons", &UIEntityItemButton::_posibilitiesIcons);
  }

 private:
  void OnButtonClicked(UIButton*) { ItemClicked.Raise(this); }

  engine::Handle<UIHighlightedButton> _button;
  engine::Handle<engine::Image> _avatar;
  // The image whose outline marks a locked thing.
  engine::Handle<engine::Image> _avatarOutline;
  std::vector<engine::Handle<engine::GameObject>> _lockerObjects;
  engine::Handle<engine::GameObject> _inDevelop;
  engine::Handle<engine::Text> _name;
  std::vector<PossibilityIcon> _posibilitiesIcons;
  ResourceEntity* _resourceEntity = nullptr;
  engine::SubscriptionToken _clicked;
};

}  // namespace bonebox
