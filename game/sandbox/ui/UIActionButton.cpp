/*
 * Connects one button to one action: Init stores the action and labels the button, and the click
 * subscription lives from enable to disable. The two are independent, because a click looks up the
 * stored action only when it happens.
 */
#include "game/sandbox/ui/UIActionButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/serialization/Registration.h"
#include "game/core/ui/UIFactory.h"
#include "game/core/ui/items/ItemViews.h"
#include "game/entities/interactive/LifecycleContracts.h"

namespace bonebox {

void UIActionButton::Init(IInteractiveAction* interactiveAction) {
  // Stored before the null check, so Init with null disarms the button while its old label and
  // object name stay.
  _interactiveAction = interactiveAction;
  if (!interactiveAction) return;
  const std::string name = items::UpperCase(std::string(interactiveAction->ActionName()));
  items::SetText(_label, name);
  // Named after its action, so that a row's buttons can be told apart (a session script clicks one).
  gameObject().SetName("Action " + name);
}

void UIActionButton::OnEnable() {
  if (UIButton* button = _button.Get()) _clicked = button->ButtonClicked.Subscribe([this](UIButton* b) { Clicked(b); });
}

void UIActionButton::OnDisable() {
  if (UIButton* button = _button.Get()) button->ButtonClicked.Unsubscribe(_clicked);
  _clicked = {};
}

void UIActionButton::Clicked(UIButton*) {
  if (_interactiveAction) _interactiveAction->DoAction();
}

ENGINE_REGISTER_COMPONENT(UIActionButton, "bonebox.UIActionButton")

engine::Task<UIActionButton*> CreateActionButton(UIFactory& factory, IInteractiveAction* interactiveAction,
                                                 engine::Transform* parent) {
  // The pointer is captured by value because the creation is asynchronous and may call Init after
  // this function has returned.
  return factory.CreateListItem<UIActionButton>(parent, [interactiveAction](UIActionButton& item) { item.Init(interactiveAction); });
}

}  // namespace bonebox
