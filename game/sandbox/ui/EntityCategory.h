#pragma once
// One category tab of the spawn panel: its name (shown in capitals), its button and the catalogue
// type it lists. A plain record on the panel's template; Init starts answering the button's
// presses by raising Selected with the tab, Dispose stops.
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/core/catalogue/CatalogueEnums.h"
#include "game/core/ui/UIHighlightedButton.h"

namespace bonebox {

class EntityCategory {
 public:
  // Shared so that the record stays copyable as template data; each tab gets its own.
  std::shared_ptr<engine::Event<EntityCategory*>> Selected = std::make_shared<engine::Event<EntityCategory*>>();

  const std::string& Name() const { return _name; }
  bonebox::EntityType EntityType() const { return _entityType; }
  UIHighlightedButton* Button() const { return _button.Get(); }

  void Init();
  void Dispose();
  void OnPressed(UIButton*) { Selected->Raise(this); }
  void Show();
  void Hide();

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_name", &EntityCategory::_name);
    f.Field("_button", &EntityCategory::_button);
    f.Field("_entityType", &EntityCategory::_entityType);
  }

 private:
  std::string _name;
  engine::Handle<UIHighlightedButton> _button;
  bonebox::EntityType _entityType = bonebox::EntityType::Prop;
  engine::Handle<UIHighlightedButton> _listened;
  engine::SubscriptionToken _pressed;
};

}  // namespace bonebox
