#pragma once
// One control of an input device: a key, a button, an axis or a two-axis vector (a stick, a
// position, a delta). Every value is held as a Vector2; scalars use x. Vector controls have
// derived children ("x", "y", "up", "down", "left", "right") that bindings can name on their own.
#include <cstdint>
#include <string>

#include "engine/math/Types.h"

namespace engine {

enum class InputControlKind { Button, Axis, Vector2 };

struct InputControl {
  int device = -1;
  std::string name;  // below the device, lower case: "leftstick/up", "touch0/press"
  std::string path;  // for messages and contexts: "/Gamepad/leftStick/up"
  InputControlKind kind = InputControlKind::Button;
  // Per-frame motion (mouse delta, scroll, touch deltas): it goes back to zero at the start of
  // every frame in which nothing moved it.
  bool isDelta = false;
  Vector2 value{0};
  int firstChild = -1;  // the six derived children of a vector follow one another
  int parent = -1;
  uint64_t pressedFrame = 0;   // frame in which it last crossed the press point
  uint64_t releasedFrame = 0;
  // The last press landed on a UI control: the UI has it, so actions and legacy polling read the
  // button at rest and hear neither that press nor its release (a click on a HUD button must not
  // also shoot). Judged again at every press.
  bool heldByUi = false;

  // How far the control is from rest: |x| for scalars, the length of vectors.
  float Magnitude() const;
  bool IsPressed() const { return Magnitude() >= 0.5f; }
};

}  // namespace engine
