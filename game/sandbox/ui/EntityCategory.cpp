/*
 * Ties a tab to its button's click event and remembers which button it subscribed to, so Dispose
 * unsubscribes from that one even if _button has changed since. The subscription captures this, so
 * the tab must stay at its address until Dispose.
 */
#include "game/sandbox/ui/EntityCategory.h"

namespace bonebox {

void EntityCategory::Init() {
  // Drops an earlier subscription first, so a second Init does not make one press raise Selected
  // twice.
  Dispose();
  UIHighlightedButton* button = _button.Get();
  if (!button) return;
  _listened = button;
  _pressed = button->ButtonClicked.Subscribe([this](UIButton* pressed) { OnPressed(pressed); });
}

void EntityCategory::Dispose() {
  if (UIHighlightedButton* button = _listened.Get()) button->ButtonClicked.Unsubscribe(_pressed);
  _listened = nullptr;
  _pressed = {};
}

void EntityCategory::Show() {
  if (UIHighlightedButton* button = _button.Get()) button->Highlight();
}

void EntityCategory::Hide() {
  if (UIHighlightedButton* button = _button.Get()) button->Unhighlight();
}

}  // namespace bonebox
