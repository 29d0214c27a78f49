/*
 * Turns star clicks into a rating and a request to close. Opening subscribes to each star button
 * before the base window opens; a click stores and logs the rating, then asks the service to close
 * this window type. Closing drops the star subscriptions before the base hides the window.
 */
#include "game/core/ui/UIReviewWindow.h"

#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/core/ui/IUIService.h"

namespace bonebox {

engine::Task<void> UIReviewWindow::Open(const WindowParameters& parameters) {
  // Subscribing again while open would discard the tokens that Close needs and make each click
  // count twice.
  if (!IsOpen()) {
    _starClicked.clear();
    for (std::size_t i = 0; i < _starButtons.size(); ++i) {
      UIButton* button = _starButtons[i].Get();
      const int stars = static_cast<int>(i) + 1;
      // A missing button still takes an empty token, so token i matches button i when Close
      // unsubscribes.
      _starClicked.push_back(button ? button->ButtonClicked.Subscribe([this, stars](UIButton*) { StarClicked(stars); })
                                    : engine::SubscriptionToken{});
    }
  }
  return UIWindow::Open(parameters);
}

void UIReviewWindow::Close() {
  for (std::size_t i = 0; i < _starClicked.size() && i < _starButtons.size(); ++i)
    if (UIButton* button = _starButtons[i].Get()) button->ButtonClicked.Unsubscribe(_starClicked[i]);
  _starClicked.clear();
  UIWindow::Close();
}

void UIReviewWindow::CloseWindowButtonClicked(UIButton*) {
  if (_uiService) _uiService->CloseWindow<UIReviewWindow>();
}

void UIReviewWindow::StarClicked(int stars) {
  _rating = stars;
  // There is no store to send the rating to: the log is where it shows.
  engine::log::Info("[REVIEW] The player rated the game " + std::to_string(stars) + " of " +
                    std::to_string(_starButtons.size()));
  if (_uiService) _uiService->CloseWindow<UIReviewWindow>();
}

ENGINE_REGISTER_COMPONENT(UIReviewWindow, "bonebox.UIReviewWindow")

}  // namespace bonebox
