#include "game/player/camera/MouseLookCapture.h"

#include <algorithm>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"

namespace bonebox {
namespace {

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
  if (captured()) {
    if (input.GetKeyDown("tab") || AWindowOpened()) Release();
    return;
  }
  // Noted every free frame, not only at a press: the cursor may also be captured from outside
  // (a script's mouse move), and the windows open then must not read as new.
  NoteOpenWindows();
  // A press on the scene captures; one on the UI (a control, a panel, a window's dimmed backdrop)
  // does not. A left press on a control never reads as pressed here at all.
  if (!PressOnScene(input)) return;
  input.SetCursorLockState(engine::CursorLockMode::Locked);
  _capturedThisFrame = true;
}

// The windows open when the cursor was captured are remembered by identity: a window that opens
// as another closes (a mission's HUD giving way to its end) frees the cursor as well.
void MouseLookCapture::NoteOpenWindows() {
  _windows.clear();
  engine::Engine* engine = engine::Engine::TryCurrent();
  if (!engine) return;
  const engine::Transform& root = engine::Canvas::WindowsRoot(*engine).transform();
  for (size_t i = 0; i < root.childCount(); ++i) _windows.push_back(root.GetChild(i)->gameObject().GetInstanceID());
}

bool MouseLookCapture::AWindowOpened() {
  engine::Engine* engine = engine::Engine::TryCurrent();
  if (!engine) return false;
  const engine::Transform& root = engine::Canvas::WindowsRoot(*engine).transform();
  for (size_t i = 0; i < root.childCount(); ++i)
    if (std::find(_windows.begin(), _windows.end(), root.GetChild(i)->gameObject().GetInstanceID()) == _windows.end())
      return true;
  return false;
}

bool MouseLookCapture::LetsLook(const engine::InputAction& look) const {
  return !_allowed || !FromMouse(look.activeControl()) || (captured() && !_capturedThisFrame);
}

// Actions may be dispatched before or after this frame's Update: before it the cursor is still free,
// after it the capture is this frame's.
bool MouseLookCapture::IsCapturingPress(const engine::InputAction& action) const {
  if (!_allowed || !FromMouse(action.activeControl())) return false;
  return _capturedThisFrame || (!captured() && PressOnScene(engine::InputSystem::Current()));
}

bool MouseLookCapture::PressOnScene(const engine::InputSystem& input) {
  const bool pressed = input.GetMouseButtonDown(0) || input.GetMouseButtonDown(1);
  return pressed && !engine::EventSystem::Of(engine::Engine::Current()).PointIsOverUi(input.mousePosition());
}

}  // namespace bonebox
