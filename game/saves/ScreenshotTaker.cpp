/*
 * Renders the main camera into an RGB picture, either at once for the caller or later into a PNG
 * file. The two request methods only store a path, a name and a flag. LateUpdate clears the flag
 * and calls Capture, which checks the file name, renders through the immediate overload and writes
 * the result.
 */
#include "game/saves/ScreenshotTaker.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screenshot.h"
#include "engine/serialization/Registration.h"
#include "game/saves/SafePaths.h"

namespace bonebox {

namespace {

// Mid grey: reads as "no picture" rather than as a black scene.
engine::PixelImage PlainPicture(int width, int height) {
  engine::PixelImage image;
  image.width = width;
  image.height = height;
  image.channels = 3;
  // The sides are widened before multiplying, so the product is not computed in int. At 1024x576
  // this is 1,769,472 bytes, three per pixel.
  image.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3u, 128);
  return image;
}

}  // namespace

engine::PixelImage ScreenshotTaker::TakeScreenshot(int heigth, int width) {
  // One bad side replaces both, which keeps the configured shape: with the default fields, width 0
  // and height 300 give 1024x576, not 1024x300.
  if (width <= 0 || heigth <= 0 || width > engine::kDefaultMaxImageDimension ||
      heigth > engine::kDefaultMaxImageDimension) {
    engine::log::Warning("[SCREENSHOT] Cannot take a picture of " + std::to_string(width) + "x" +
                         std::to_string(heigth) + " pixels: taking " + std::to_string(_resWidth) + "x" +
                         std::to_string(_resHeight) + " instead");
    width = _resWidth;
    heigth = _resHeight;
  }
  engine::Camera* camera = engine::Camera::main();
  if (!camera) {
    engine::log::Warning("[SCREENSHOT] There is no main camera: the picture is left plain");
    return PlainPicture(width, heigth);
  }
  auto picture = engine::Screenshot::CaptureCamera(*camera, width, heigth, 3);
  if (!picture) {
    engine::log::Warning("[SCREENSHOT] Nothing was drawn (" + picture.error() + "): the picture is left plain");
    return PlainPicture(width, heigth);
  }
  return std::move(picture).value();
}

void ScreenshotTaker::TakeScreenshot(const std::string& path, const std::string& name) {
  _needTakeScreenshot = true;
  _path = path;
  _name = name;
}

void ScreenshotTaker::TakeSmallScreenshot(const std::string& path, const std::string& name) {
  _needTakeSmallScreenshot = true;
  _smallpath = path;
  _smallname = name;
}

void ScreenshotTaker::LateUpdate() {
  if (_needTakeScreenshot) {
    // The flag is cleared before the capture, so a refused or failed picture is not tried again
    // next frame.
    _needTakeScreenshot = false;
    Capture(_path, _name, _resWidth, _resHeight);
  }
  if (_needTakeSmallScreenshot) {
    _needTakeSmallScreenshot = false;
    // 1024x576 becomes 256x144. Integer division turns a side under 4 into 0, which the lower
    // bound raises to 1.
    Capture(_smallpath, _smallname, std::max(1, _resWidth / 4), std::max(1, _resHeight / 4));
  }
}

void ScreenshotTaker::Capture(const std::string& path, const std::string& name, int width, int height) {
  // The extension is added before the check, so the name checked is the name written.
  std::optional<std::filesystem::path> file = saves::DirectChild(path, name + saves::kPreviewExtension);
  if (!file) {
    engine::log::Warning("[SCREENSHOT] Not taken: \"" + name + "\" is not a plain file name inside " + path);
    return;
  }
  // The order of the sides flips here: Capture takes the width first, TakeScreenshot the height.
  if (engine::Status written = engine::WritePngFile(*file, TakeScreenshot(height, width)); !written)
    engine::log::Warning("[SCREENSHOT] Not written: " + written.error());
  else
    engine::log::Info("[SCREENSHOT] Written " + file->string());
}

ENGINE_REGISTER_COMPONENT(ScreenshotTaker, "bonebox.ScreenshotTaker")

}  // namespace bonebox
