#pragma once
// The fade-in screen over a freshly set-up location; no behaviour beyond the base window's.
#include "game/core/ui/UIWindow.h"

namespace bonebox {

class UIUnfadeWindow : public UIWindow {
 public:
  void CloseWindowButtonClicked(UIButton*) override {}
};

}  // namespace bonebox
