#pragma once
// Renders the main camera into the picture kept beside a named save. Where nothing can be drawn
// (a headless run, no main camera) it still answers with a plain picture of the asked size, so a
// save never fails for want of a preview.
//
// A capture asked for a file (full size, or small: a quarter of each side) is carried out after
// the frame's updates and written atomically as [path]/[name].png; a name that is not one plain
// file name is refused (logged). A second request of the same kind before then replaces the first.
#include <string>

#include "engine/core/Component.h"
#include "game/saves/IScreenshotTaker.h"
#include "game/saves/SaveNames.h"

namespace bonebox {

class ScreenshotTaker final : public engine::Component, public IScreenshotTaker {
 public:
  // An RGB picture of width x height from the main camera (the height comes first).
  engine::PixelImage TakeScreenshot(int heigth, int width) override;
  void TakeScreenshot(const std::string& path, const std::string& name) override;
  void TakeSmallScreenshot(const std::string& path, const std::string& name);

  void LateUpdate() override;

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
  // Writes a picture of width x height as [path]/[name].png.
  void Capture(const std::string& path, const std::string& name, int width, int height);

  int _resWidth = saves::kPreviewWidth;
  int _resHeight = saves::kPreviewHeight;
  bool _needTakeScreenshot = false;
  std::string _path;
  std::string _name;
  bool _needTakeSmallScreenshot = false;
  std::string _smallpath;
  std::string _smallname;
};

}  // namespace bonebox
