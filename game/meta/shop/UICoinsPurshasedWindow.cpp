/*
 * Fills in the notice from its untyped parameters, then lets the base window open, so the amount
 * and picture are set beforehand.
 */
#include "game/meta/shop/UICoinsPurshasedWindow.h"

#include <string>

#include "engine/serialization/Registration.h"
#include "game/core/ui/IUIService.h"
#include "game/core/ui/items/ItemViews.h"

namespace bonebox {

engine::Task<void> UICoinsPurshasedWindow::Open(const WindowParameters& parameters) {
  for (const std::any& parameter : parameters) {
    // The cast matches the exact type: an int 200 gives "200 COINS", but a long would be skipped.
    // Order doesn't matter, and of two ints the later wins.
    if (const int* count = std::any_cast<int>(&parameter)) {
      items::SetText(_coinsCount, items::UpperCase(std::to_string(*count)) + " COINS");
    } else if (const bool* big = std::any_cast<bool>(&parameter)) {
      items::SetShown(_lowCoins, !*big);
      items::SetShown(_bigCoins, *big);
    }
  }
  return UIWindow::Open(parameters);
}

void UICoinsPurshasedWindow::CloseWindowButtonClicked(UIButton*) {
  if (_uiService) _uiService->CloseWindow<UICoinsPurshasedWindow>();
}

ENGINE_REGISTER_COMPONENT(UICoinsPurshasedWindow, "bonebox.UICoinsPurshasedWindow")

}  // namespace bonebox
