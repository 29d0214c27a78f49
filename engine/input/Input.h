#pragma once
// Polling of the running engine's input, for developer tools and older rigs that ask each frame
// rather than subscribe to actions. Keys are named as in control paths ("space", "leftShift",
// "f1", "w"; "1" is "digit1").
#include <string_view>

#include "engine/input/InputSystem.h"

namespace engine {

class Input {
 public:
  static bool GetKey(std::string_view key) { return InputSystem::Current().GetKey(key); }
  static bool GetKeyDown(std::string_view key) { return InputSystem::Current().GetKeyDown(key); }
  static bool GetKeyUp(std::string_view key) { return InputSystem::Current().GetKeyUp(key); }
  static float GetAxis(std::string_view name) { return InputSystem::Current().GetAxis(name); }
  static float GetAxisRaw(std::string_view name) { return InputSystem::Current().GetAxisRaw(name); }
  static bool GetMouseButton(int button) { return InputSystem::Current().GetMouseButton(button); }
  static bool GetMouseButtonDown(int button) { return InputSystem::Current().GetMouseButtonDown(button); }
  static bool GetMouseButtonUp(int button) { return InputSystem::Current().GetMouseButtonUp(button); }
  static Vector2 mousePosition() { return InputSystem::Current().mousePosition(); }
  static CursorLockMode cursorLockState() { return InputSystem::Current().cursorLockState(); }
  static void SetCursorLockState(CursorLockMode mode) { InputSystem::Current().SetCursorLockState(mode); }
};

}  // namespace engine
