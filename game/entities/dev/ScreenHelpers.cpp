/*
 * Turns an object towards the main camera every frame, fits a camera's field of view to its pixel
 * size, and opens a fixed link in the browser.
 */
#include "game/entities/dev/ScreenHelpers.h"


#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/core/consent/ExternalBrowser.h"

namespace bonebox {

// This replaces any scale set in the scene; the negative x mirrors the object.
void LookAtCamera::Start() { transform().SetLocalScale({-1, 1, 1}); }

void LookAtCamera::Update() {
  if (engine::Camera* camera = engine::Camera::main()) transform().LookAt(camera->transform().position());
}

float FovForScreen(float fov, int width, int height) {
  if (height <= 0 || width <= 0) return fov;
  // The angle itself is scaled in proportion: 60 stays 60 at 16:9 and becomes 80 at 4:3.
  return fov * (16.0f / 9.0f) / (static_cast<float>(width) / static_cast<float>(height));
}

void CameraFovByScreenSize::OnEnable() {
  engine::Camera* camera = _camera.Get();
  if (!camera) camera = GetComponent<engine::Camera>();
  // Computed only on enabling, so a later resize takes effect when the component is enabled again.
  if (camera) camera->fieldOfView = FovForScreen(_fov, camera->pixelWidth(), camera->pixelHeight());
}

void DiscordLink::OpenDiscordLink() {
  if (engine::Status opened = OpenInBrowser(kInviteLink); !opened)
    engine::log::Warning("The community link could not be opened: " + opened.error());
}

ENGINE_REGISTER_COMPONENT(LookAtCamera, "bonebox.LookAtCamera")
ENGINE_REGISTER_COMPONENT(CameraFovByScreenSize, "bonebox.CameraFovByScreenSize")
ENGINE_REGISTER_COMPONENT(DiscordLink, "bonebox.DiscordLink")

}  // namespace bonebox
