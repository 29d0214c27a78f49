/*
 * Carries a window through opening, closing and the back key. Opening and closing update the flag,
 * the object and the close button's subscription before raising their event, so listeners see the
 * finished state.
 */
#include "game/core/ui/UIWindow.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace bonebox {

engine::Task<void> UIWindow::Open(const WindowParameters&) {
  // A second subscription would overwrite the token of the first, which Close could then no longer
  // remove.
  if (_isOpen) return engine::Task<void>::Completed();
  _isOpen = true;
  gameObject().SetActive(true);
  if (UIButton* button = _closeWindowButton.Get())
    _closeButtonClicked = button->ButtonClicked.Subscribe([this](UIButton* pressed) { CloseWindowButtonClicked(pressed); });
  WindowOpen.Raise(this);
  return engine::Task<void>::Completed();
}

void UIWindow::Close() {
  _isOpen = false;
  if (UIButton* button = _closeWindowButton.Get()) button->ButtonClicked.Unsubscribe(_closeButtonClicked);
  _closeButtonClicked = {};
  gameObject().SetActive(false);
  WindowClosed.Raise(this);
}

// The order of the checks matters: staying on top blocks the key even without a close button,
// while an ordinary window without one passes it on.
BackKeyResponse UIWindow::RespondToBackKey() const {
  if (_staysOnTop) return BackKeyResponse::Blocks;
  UIButton* button = _closeWindowButton.Get();
  if (!button) return BackKeyResponse::PassesBelow;
  if (!button->gameObject().activeInHierarchy()) return BackKeyResponse::Blocks;
  if (engine::Button* target = button->button(); target && !target->interactable()) return BackKeyResponse::Blocks;
  return BackKeyResponse::Closes;
}

void UIWindow::PressBackKey() {
  // Pressing the button itself, so the key does exactly what a click does (its listeners included).
  if (RespondToBackKey() == BackKeyResponse::Closes) _closeWindowButton.Get()->Press();
}

}  // namespace bonebox
