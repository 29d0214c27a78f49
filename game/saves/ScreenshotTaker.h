#pragma once
// Renders the main camera into the picture kept beside a named save. Where nothing can be drawn
// (a headless run, no main camera) it still answers with a plain picture of the asked size, so a
// save never fails for want of a preview.
#include "engine/core/Component.h"
#include "game/saves/IScreenshotTaker.h"
#include "game/saves/SaveNames.h"

namespace bonebox {

class ScreenshotTaker final : public engine::Component, public IScreenshotTaker {
 public:
  // An RGB picture of width x height from the main camera (the height comes first).
  engine::PixelImage TakeScreenshot(int heigth, int width) override;

  int resWidth() const { return _resWidth; }
  int resHeight() const { return _resHeight; }
  void SetResWidth(int value) { _resWidth = value; }
  void SetResHeight(int value) { _resHeight = value; }

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("resWidth", &ScreenshotTaker::_resWidth);
    f.Field("resHeight", &ScreenshotTaker::_resHeight);
  }

 private:
  int _resWidth = saves::kPreviewWidth;
  int _resHeight = saves::kPreviewHeight;
};

}  // namespace bonebox
