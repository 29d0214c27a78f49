#pragma once
// A context-action button: shows the action's name in upper case and, while enabled, runs the
// action when its button is clicked. The factory calls Init with the action.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Task.h"
#include "engine/ui/Graphic.h"
#include "game/core/ui/UIButton.h"

namespace bonebox {

class UIFactory;

class IInteractiveAction;

class UIActionButton : public engine::Component {
 public:
  void Init(IInteractiveAction* interactiveAction);
  IInteractiveAction* InteractiveAction() const { return _interactiveAction; }
  UIButton* button() const { return _button.Get(); }

  void OnEnable() override;
  void OnDisable() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_button", &UIActionButton::_button);
    f.Field("_label", &UIActionButton::_label);
  }

 private:
  void Clicked(UIButton*);

  engine::Handle<UIButton> _button;
  engine::Handle<engine::Text> _label;
  // Owned by its entity, which outlives the buttons made for it.
  IInteractiveAction* _interactiveAction = nullptr;
  engine::SubscriptionToken _clicked;
};

// The item from its template under `parent`, handed its data (see UIFactory::CreateListItem).
engine::Task<UIActionButton*> CreateActionButton(UIFactory& factory, IInteractiveAction* interactiveAction,
                                                 engine::Transform* parent);

}  // namespace bonebox
