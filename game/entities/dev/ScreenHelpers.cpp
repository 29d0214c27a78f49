#include "game/entities/dev/ScreenHelpers.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/core/consent/ExternalBrowser.h"

namespace bonebox {

void LookAtCamera::Start() { transform().SetLocalScale({-1, 1, 1}); }

void LookAtCamera::Update() {
  if (engine::Camera* camera = engine::Camera::main()) transform().LookAt(camera->transform().position());
}

float FovForScreen(float fov, int width, int height) {
  if (height <= 0 || width <= 0) return fov;
  return fov * (16.0f / 9.0f) / (static_cast<float>(width) / static_cast<float>(height));
}

void CameraFovByScreenSize::OnEnable() {
  engine::Camera* camera = _camera.Get();
  if (!camera) camera = GetComponent<engine::Camera>();
  if (camera) camera->fieldOfView = FovForScreen(_fov, camera->pixelWidth(), camera->pixelHeight());
}

void FPScount::Update() {
  deltaTime += (engine::Time::unscaledDeltaTime() - deltaTime) * kSmoothing;
  // Rounded up, with a thousandth of slack so that a steady 30 fps reads 30 and not 31.
  if (fpsText && deltaTime > 0)
    fpsText->SetText("FPS:" + std::to_string(static_cast<int>(std::ceil(1.0f / deltaTime - 1e-3f))));
}

void DiscordLink::OpenDiscordLink() {
  if (engine::Status opened = OpenInBrowser(kInviteLink); !opened)
    engine::log::Warning("The community link could not be opened: " + opened.error());
}

ENGINE_REGISTER_COMPONENT(LookAtCamera, "bonebox.LookAtCamera")
ENGINE_REGISTER_COMPONENT(CameraFovByScreenSize, "bonebox.CameraFovByScreenSize")
ENGINE_REGISTER_COMPONENT(FPScount, "bonebox.FPScount")
ENGINE_REGISTER_COMPONENT(DiscordLink, "bonebox.DiscordLink")

}  // namespace bonebox
