#pragma once
// The stand-in SDK's full-screen ad: a countdown and a close button. Closing it after the
// countdown counts as watched to the end; closing it earlier skips the ad.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace bonebox {

class PlaceholderAdWindow : public engine::Component {
 public:
  // Shows the ad for `seconds` of real time; `closed(watchedToEnd)` runs once when it is closed.
  void Play(const std::string& title, int seconds, std::function<void(bool watchedToEnd)> closed);
  // What the close button does.
  void CloseClicked();
  int secondsLeft() const { return _secondsLeft; }

  void OnDestroy() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_title", &PlaceholderAdWindow::_title);
    f.Field("_countdown", &PlaceholderAdWindow::_countdown);
    f.Field("_closeButton", &PlaceholderAdWindow::_closeButton);
  }

 private:
  engine::Sequence CountDown();
  void ShowSecondsLeft();

  engine::Handle<engine::Text> _title;
  engine::Handle<engine::Text> _countdown;
  engine::Handle<engine::Button> _closeButton;
  engine::SubscriptionToken _closeClicked;
  std::function<void(bool)> _closed;
  int _secondsLeft = 0;
};

}  // namespace bonebox
