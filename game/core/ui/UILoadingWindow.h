#pragma once
// The loading screen: a window with no behaviour beyond the base window's. The start-up opens it
// without waiting; a location's set-up opens it first and closes it last.
#include "game/core/ui/UIWindow.h"

namespace bonebox {

class UILoadingWindow : public UIWindow {
 public:
  // The loading screen has no close button: the code that opened it closes it.
  void CloseWindowButtonClicked(UIButton*) override {}
  // Nothing underneath is dismissed while a location loads.
  BackKeyResponse RespondToBackKey() const override { return BackKeyResponse::Blocks; }
};

}  // namespace bonebox
