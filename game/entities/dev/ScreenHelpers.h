#pragma once
// Camera and screen helpers: a billboard that faces the main camera, a field of view that holds
// its look on any screen shape (set for 16:9), and the community link button. The frame-rate
// counter is game/core/testing/FPScount.h.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"

namespace bonebox {

class LookAtCamera : public engine::Component {
 public:
  void Start() override;
  void Update() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
  }
};

// The field of view for a screen of `width` × `height` pixels that shows what `fov` shows on a
// 16:9 screen; `fov` itself for a screen of no height (not laid out yet).
float FovForScreen(float fov, int width, int height);

class CameraFovByScreenSize : public engine::Component {
 public:
  void OnEnable() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_camera", &CameraFovByScreenSize::_camera);
    f.Field("_fov", &CameraFovByScreenSize::_fov);
    f.Field("_multiplier", &CameraFovByScreenSize::_multiplier);
  }

 private:
  engine::Handle<engine::Camera> _camera;
  float _fov = 60;
  float _multiplier = 1;
};

// Opens the community invite; the link is fixed here, never read from a catalogue, a save or a
// shared location.
class DiscordLink : public engine::Component {
 public:
  static constexpr const char* kInviteLink = "https://discord.gg/bonebox";

  void OpenDiscordLink();

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
  }
};

}  // namespace bonebox
