#include "game/telemetry/ads/PlaceholderAdWindow.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

void PlaceholderAdWindow::Play(const std::string& title, int seconds, std::function<void(bool)> closed) {
  _closed = std::move(closed);
  // A negative length becomes 0, so the ad counts as finished at once.
  _secondsLeft = seconds > 0 ? seconds : 0;
  if (engine::Text* text = _title.Get()) text->SetText(title);
  if (engine::Button* button = _closeButton.Get())
    _closeClicked = button->onClick.AddListener([this] { CloseClicked(); });
  ShowSecondsLeft();
  StartSequence(CountDown());
}

engine::Sequence PlaceholderAdWindow::CountDown() {
  while (_secondsLeft > 0) {
    co_await engine::WaitForSecondsRealtime(1.0f);
    --_secondsLeft;
    ShowSecondsLeft();
  }
}

void PlaceholderAdWindow::ShowSecondsLeft() {
  if (engine::Text* text = _countdown.Get())
    text->SetText(_secondsLeft > 0 ? "Reward in " + std::to_string(_secondsLeft) + " s" : "Close to continue");
}

void PlaceholderAdWindow::CloseClicked() {
  if (engine::Button* button = _closeButton.Get()) button->onClick.RemoveListener(_closeClicked);
  // Emptied before Destroy, so OnDestroy finds no callback and cannot report a second result.
  auto closed = std::move(_closed);
  _closed = nullptr;
  engine::Engine::Current().Destroy(&gameObject());
  // True only at 0: with 5 seconds, closing after 3 ticks leaves 2 and reports false.
  if (closed) closed(_secondsLeft == 0);
}

void PlaceholderAdWindow::OnDestroy() {
  // Destroyed without a close (its root went away): the ad ends skipped.
  if (auto closed = std::move(_closed)) {
    _closed = nullptr;
    closed(false);
  }
}

ENGINE_REGISTER_COMPONENT(PlaceholderAdWindow, "bonebox.PlaceholderAdWindow")

}  // namespace bonebox
