/*
 * Renders a camera to a PNG on disk, for a configurable screenshot or for fixed-size avatar and
 * offer pictures. Both components choose a camera, size and file name, then share WritePicture,
 * which captures, makes the folder and writes. A failure at any of those steps is logged and comes
 * back as an empty optional, so callers need only test the result.
 */
#include "game/entities/dev/ScreenshotCamera.h"

#if !defined(BONEBOX_RELEASE)
#include <chrono>
#include <ctime>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Png.h"
#include "engine/render/Screenshot.h"
#include "engine/serialization/Registration.h"
#include "game/core/consent/ExternalBrowser.h"
#include "game/saves/SafePaths.h"

namespace bonebox {
namespace {

// Hyphens stand between the time parts because Windows does not allow colons in file names. The 19
// characters and the terminator fit the buffer.
std::string LocalTimeText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &local);
  return text;
}

// The picture of `camera`, written to `file` (its folder made first).
engine::Status WritePicture(engine::Camera& camera, int width, int height, int channels,
                            const std::filesystem::path& file) {
  // Captured before the folder is made, so a failed render leaves no new folder behind.
  auto picture = engine::Screenshot::CaptureCamera(camera, width, height, channels);
  if (!picture) return engine::Error{picture.error()};
  std::error_code ec;
  // A folder that already exists sets no error here, so repeated shots pass.
  std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) return engine::Error{"the folder " + file.parent_path().string() + " could not be made: " + ec.message()};
  return engine::Screenshot::WritePng(picture.value(), file);
}

// Both sides must be at least 1 and within the engine's image limit, which also turns away a zero
// or negative scale.
bool FitsAPicture(int width, int height) {
  return width > 0 && height > 0 && width <= engine::kDefaultMaxImageDimension &&
         height <= engine::kDefaultMaxImageDimension;
}

}  // namespace

void ScreenshotCamera::OnEnable() { engine::Engine::Current().Destroy(&gameObject()); }

std::string ScreenshotCamera::FileName(int width, int height) const {
  // A scene gives the same name on every shot, while the other form changes with the size and the
  // second.
  if (_useSceneNameAsScreenshotName) {
    const engine::Scene* scene = engine::Engine::Current().activeScene();
    return (scene ? scene->name() : std::string("scene")) + ".png";
  }
  return "screen_" + std::to_string(width) + "x" + std::to_string(height) + "_" + LocalTimeText() + ".png";
}

std::optional<std::filesystem::path> ScreenshotCamera::TakeScreenshot() {
  // Cleared before any check, so a failed shot does not leave the request standing.
  takeHiResShot = false;
  engine::Camera* camera = _camera.Get() ? _camera.Get() : GetComponent<engine::Camera>();
  // The scale applies to each side: 1920 x 1080 at scale 2 gives 3840 x 2160, four times the
  // pixels.
  const int width = _screenshotWidth * _scale;
  const int height = _screenshotHeight * _scale;
  if (!camera || !FitsAPicture(width, height)) {
    engine::log::Warning("Screenshot not taken: no camera, or " + std::to_string(width) + "x" +
                         std::to_string(height) + " is no picture size");
    return std::nullopt;
  }
  // The name (a scene's name among them) is one file name directly inside the folder, never a
  // way out of it.
  const std::string name = FileName(width, height);
  std::optional<std::filesystem::path> file = saves::DirectChild(_savePath, name);
  // An empty folder setting is refused whatever DirectChild returned, so nothing is written until
  // a folder is set.
  if (_savePath.empty() || !file) {
    engine::log::Warning("Screenshot not taken: \"" + name + "\" is not a plain file name inside \"" + _savePath + "\"");
    return std::nullopt;
  }
  // Four channels carry alpha; three give an opaque picture.
  if (engine::Status written = WritePicture(*camera, width, height, _isTransparent ? 4 : 3, *file); !written) {
    engine::log::Warning("Screenshot not taken: " + written.error());
    return std::nullopt;
  }
  engine::log::Info("Took screenshot to: " + file->string());
  // The picture is already on disk, so failing to show it is only noted and the path is still
  // returned.
  if (engine::Status shown = OpenLocalFile(*file); !shown) engine::log::Info("The screenshot is not shown: " + shown.error());
  return file;
}

std::int64_t AvatarsCreator::LocalFileTime() {
  // This is 134774 days of 86400 seconds, the gap between the file-time epoch and the Unix one.
  constexpr std::int64_t kSecondsFrom1601To1970 = 11644473600;
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  // Nanoseconds divided by 100 give file-time steps, still counted from 1970 in UTC.
  const auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count() / 100;
  // tm_gmtoff is the seconds east of UTC, daylight saving included, so UTC+1 adds 3600 seconds, or
  // 36,000,000,000 steps. Shifting by it makes the number read as local time.
  return ticks + (kSecondsFrom1601To1970 + local.tm_gmtoff) * 10'000'000;
}

std::optional<std::filesystem::path> AvatarsCreator::CreateAvatar() { return Create(kAvatarPath, kAvatarSize, kAvatarSize); }

std::optional<std::filesystem::path> AvatarsCreator::CreateOffer() { return Create(kOfferPath, kOfferWidth, kOfferHeight); }

std::optional<std::filesystem::path> AvatarsCreator::Create(const char* prefix, int width, int height) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) {
    engine::log::Warning("No picture made: the scene has no main camera");
    return std::nullopt;
  }
  // The prefix ends with the start of the file name, so the number joins straight onto it, as in
  // "avatar<number>.png". The fine time step keeps successive pictures from sharing a name, and
  // WritePicture makes the folders on the way.
  const std::filesystem::path file =
      engine::Paths::DataDir() / (std::string(prefix) + std::to_string(LocalFileTime()) + ".png");
  if (engine::Status written = WritePicture(*camera, width, height, 4, file); !written) {
    engine::log::Warning("No picture made: " + written.error());
    return std::nullopt;
  }
  engine::log::Info("Picture made: " + file.string());
  return file;
}

ENGINE_REGISTER_COMPONENT(ScreenshotCamera, "bonebox.ScreenshotCamera")
ENGINE_REGISTER_COMPONENT(AvatarsCreator, "bonebox.AvatarsCreator")

}  // namespace bonebox
#endif
