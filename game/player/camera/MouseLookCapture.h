#pragma once
// Desktop mouse look. The mouse both turns the camera and clicks the HUD, so it turns the camera
// only while the cursor is captured (hidden and locked to the window): a left or right press on
// the scene captures it, Tab frees it, and so does any window that opens over the location (a
// menu, a mission's end, an ad), since it must be clickable. Touch and gamepad look never wait
// for a capture. Nothing is captured while capturing is off (the sandbox's free camera, nothing
// bound), and leaving frees the cursor. The frame that captures turns nothing: its mouse motion
// is the free cursor's way to the click, which would otherwise swing the view by as much.
#include <cstdint>
#include <vector>

namespace engine {
class InputSystem;
class InputAction;
}

namespace bonebox {

class MouseLookCapture {
 public:
  // Whether the entity the player controls looks with the mouse; off frees the cursor.
  void SetAllowed(bool allowed);
  // Once a frame, before the look is read: captures or frees the cursor from this frame's input.
  void Update();
  // Whether `look`'s value this frame may turn the camera.
  bool LetsLook(const engine::InputAction& look) const;
  // Whether `action` was set off by the mouse press that captures (or is about to capture) the
  // cursor: that click only takes the mouse into the game, it does not punch or shoot.
  bool IsCapturingPress(const engine::InputAction& action) const;
  bool captured() const;
  void Release();

 private:
  bool _allowed = false;
  void NoteOpenWindows();
  static bool PressOnScene(const engine::InputSystem& input);
  bool AWindowOpened();

  std::vector<uint32_t> _windows;  // the windows open when the cursor was captured
  bool _capturedThisFrame = false;
};

}  // namespace bonebox
