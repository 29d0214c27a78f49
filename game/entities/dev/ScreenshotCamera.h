#pragma once
// Developers' picture tools for scenes set up by hand. They exist only in a developer build: a
// release build compiles neither, so no shipped scene can write pictures or start a program.
//
// - ScreenshotCamera: a high-resolution picture of its camera (its own when none is set) at the
//   set size times `_scale`, with or without transparency, written as "<scene name>.png" or
//   "screen_<w>x<h>_<local time>.png" directly inside `_savePath`, then shown with the desktop's
//   file opener. An object carrying it destroys itself when enabled, so it never stays in a
//   running game; a developer's tool calls TakeScreenshot on it before it is enabled.
// - AvatarsCreator: the main camera as a 512 x 512 catalogue avatar or a 2778 x 1284 store offer,
//   written under the game's data folder (never beside the game's own content) with the local
//   time as a file-time number in its name.
#if !defined(BONEBOX_RELEASE)
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Result.h"
#include "engine/render/Camera.h"

namespace bonebox {

class ScreenshotCamera : public engine::Component {
 public:
  void OnEnable() override;
  // The file written, or none (logged) when the camera, the folder or the picture fails.
  std::optional<std::filesystem::path> TakeScreenshot();

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_camera", &ScreenshotCamera::_camera);
    f.Field("_screenshotWidth", &ScreenshotCamera::_screenshotWidth);
    f.Field("_screenshotHeight", &ScreenshotCamera::_screenshotHeight);
    f.Field("_scale", &ScreenshotCamera::_scale);
    f.Field("_isTransparent", &ScreenshotCamera::_isTransparent);
    f.Field("_savePath", &ScreenshotCamera::_savePath);
    f.Field("_useSceneNameAsScreenshotName", &ScreenshotCamera::_useSceneNameAsScreenshotName);
    f.Field("takeHiResShot", &ScreenshotCamera::takeHiResShot);
  }

  bool takeHiResShot = false;

 private:
  std::string FileName(int width, int height) const;

  engine::Handle<engine::Camera> _camera;
  int _screenshotWidth = 1920;
  int _screenshotHeight = 1080;
  int _scale = 1;
  bool _isTransparent = false;
  std::string _savePath;
  bool _useSceneNameAsScreenshotName = true;
};

class AvatarsCreator : public engine::Component {
 public:
  static constexpr int kAvatarSize = 512;
  static constexpr int kOfferWidth = 2778;
  static constexpr int kOfferHeight = 1284;
  static constexpr const char* kAvatarPath = "Assets/_Tarvane/3. Art/Sprites/Avatars/avatar";
  static constexpr const char* kOfferPath = "Assets/_Tarvane/3. Art/Sprites/Offers/offer";

  // Each gives the file written, or none (logged).
  std::optional<std::filesystem::path> CreateAvatar();
  std::optional<std::filesystem::path> CreateOffer();

  // The local time as a file-time number: 100-nanosecond steps since 1601-01-01.
  static std::int64_t LocalFileTime();

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
  }

 private:
  std::optional<std::filesystem::path> Create(const char* prefix, int width, int height);
};

}  // namespace bonebox
#endif
