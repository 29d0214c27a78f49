#include "game/core/ui/UIWindow.h"

#include "engine/core/GameObject.h"

namespace bonebox {

engine::Task<void> UIWindow::Open(const WindowParameters&) {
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

}  // namespace bonebox
