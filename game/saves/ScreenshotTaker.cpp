#include "game/saves/ScreenshotTaker.h"

#include <string>
#include <utility>

#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screenshot.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

namespace {

// Mid grey: reads as "no picture" rather than as a black scene.
engine::PixelImage PlainPicture(int width, int height) {
  engine::PixelImage image;
  image.width = width;
  image.height = height;
  image.channels = 3;
  image.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3u, 128);
  return image;
}

}  // namespace

engine::PixelImage ScreenshotTaker::TakeScreenshot(int heigth, int width) {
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

ENGINE_REGISTER_COMPONENT(ScreenshotTaker, "bonebox.ScreenshotTaker")

}  // namespace bonebox
