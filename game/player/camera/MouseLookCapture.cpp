#include "game/player/camera/MouseLookCapture.h"

#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace bonebox {
namespace {

size_t OpenWindows() {
  engine::Engine* engine = engine::Engine::TryCurrent();
  return engine ? engine::Canvas::WindowsRoot(*engine).transform().childCount() : 0;
}

bool FromMouse(const engine::InputControl* control) {
  return control && std::string_view(control->path).starts_with("/Mouse/");
}

}  // namespace

void MouseLookCapture::SetAllowed(bool allowed) {
  _allowed = allowed;
  if (!allowed) Release();
}

bool MouseLookCapture::captured() const {
  return engine::InputSystem::Current().cursorLockState() == engine::CursorLockMode::Locked;
}

void MouseLookCapture::Release() {
  if (captured()) engine::InputSystem::Current().SetCursorLockState(engine::CursorLockMode::None);
}

void MouseLookCapture::Update() {
  _capturedThisFrame = false;
  if (!_allowed) return;
  engine::InputSystem& input = engine::InputSystem::Current();
  const size_t windows = OpenWindows();
  if (captured()) {
    if (input.GetKeyDown("tab") || windows > _windows) Release();
    else _windows = windows;
    return;
  }
  _windows = windows;
  // A left press on a HUD control never reads as pressed here; a right press is checked against
  // the UI the same way.
  const bool onScene = input.GetMouseButtonDown(0) ||
                       (input.GetMouseButtonDown(1) &&
                        !engine::EventSystem::Of(engine::Engine::Current()).MousePressIsUis(input.mousePosition()));
  if (!onScene) return;
  input.SetCursorLockState(engine::CursorLockMode::Locked);
  _capturedThisFrame = true;
}

bool MouseLookCapture::LetsLook(const engine::InputAction& look) const {
  return !_allowed || !FromMouse(look.activeControl()) || (captured() && !_capturedThisFrame);
}

}  // namespace bonebox
