/*
 * Points a camera at a temporary render texture for one draw, reads the pixels back through the
 * back end, and can write such an image out as a PNG.
 */
#include "engine/render/Screenshot.h"

#include <string>

#include "engine/platform/Png.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace engine {

Result<PixelImage> Screenshot::CaptureCamera(Camera& camera, int width, int height, int channels) {
  if (width < 1 || height < 1 || width > kDefaultMaxImageDimension || height > kDefaultMaxImageDimension) {
    return Error{"a screenshot of " + std::to_string(width) + "x" + std::to_string(height) + " pixels cannot be taken"};
  }
  Renderer* renderer = Renderer::Current();
  if (!renderer) return Error{"a screenshot needs a renderer"};
  RenderTexture target(width, height, 24, "Screenshot");
  // Shots are as smooth as the quality level draws the screen.
  target.SetAntiAliasing(QualitySettings::antiAliasing());
  // The target is a local, so the camera must get its former texture back before this returns;
  // otherwise it would keep a pointer to a destroyed one.
  RenderTexture* previous = camera.targetTexture;
  camera.targetTexture = &target;
  renderer->RenderCamera(camera);
  camera.targetTexture = previous;
  return renderer->backend().ReadPixels(&target, channels);
}

Status Screenshot::WritePng(const PixelImage& image, const std::filesystem::path& path) { return WritePngFile(path, image); }

}  // namespace engine
