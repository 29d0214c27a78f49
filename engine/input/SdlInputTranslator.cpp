// Raw SDL events to queued control events. SDL's window coordinates have their origin at the top
// left with y down; they are flipped here, once, so everything above sees y up.
#include <SDL.h>

#include <cmath>
#include <filesystem>

#include "engine/input/InputSystem.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// Scancodes name a key by its place on the keyboard, so "a" is the same physical key under every
// layout. Letters, digits and function keys are written into static buffers: the result must be
// used before the next call, which may overwrite it, and on one thread only. Null means the key
// has no name here.
const char* KeyName(SDL_Scancode code) {
  static char letter[2] = {0, 0};
  static char function[4] = {0};
  static char digit[7] = "digit0";
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) {
    letter[0] = static_cast<char>('a' + (code - SDL_SCANCODE_A));
    return letter;
  }
  // SDL's digit scancodes run from 1 to 9 with 0 after them, so 0 cannot share this arithmetic and
  // has its own case in the switch. Only the last character of "digit0" is replaced:
  // SDL_SCANCODE_3 gives '1' + 2, hence "digit3".
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) {
    digit[5] = static_cast<char>('1' + (code - SDL_SCANCODE_1));
    return digit;
  }
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) {
    SDL_snprintf(function, sizeof function, "f%d", 1 + (code - SDL_SCANCODE_F1));
    return function;
  }
  switch (code) {
    case SDL_SCANCODE_0: return "digit0";
    case SDL_SCANCODE_SPACE: return "space";
    case SDL_SCANCODE_RETURN: return "enter";
    case SDL_SCANCODE_ESCAPE: return "escape";
    case SDL_SCANCODE_TAB: return "tab";
    case SDL_SCANCODE_BACKSPACE: return "backspace";
    case SDL_SCANCODE_LSHIFT: return "leftShift";
    case SDL_SCANCODE_RSHIFT: return "rightShift";
    case SDL_SCANCODE_LCTRL: return "leftCtrl";
    case SDL_SCANCODE_RCTRL: return "rightCtrl";
    case SDL_SCANCODE_LALT: return "leftAlt";
    case SDL_SCANCODE_RALT: return "rightAlt";
    case SDL_SCANCODE_UP: return "upArrow";
    case SDL_SCANCODE_DOWN: return "downArrow";
    case SDL_SCANCODE_LEFT: return "leftArrow";
    case SDL_SCANCODE_RIGHT: return "rightArrow";
    case SDL_SCANCODE_DELETE: return "delete";
    case SDL_SCANCODE_INSERT: return "insert";
    case SDL_SCANCODE_HOME: return "home";
    case SDL_SCANCODE_END: return "end";
    case SDL_SCANCODE_PAGEUP: return "pageUp";
    case SDL_SCANCODE_PAGEDOWN: return "pageDown";
    case SDL_SCANCODE_MINUS: return "minus";
    case SDL_SCANCODE_EQUALS: return "equals";
    case SDL_SCANCODE_COMMA: return "comma";
    case SDL_SCANCODE_PERIOD: return "period";
    case SDL_SCANCODE_SLASH: return "slash";
    case SDL_SCANCODE_BACKSLASH: return "backslash";
    case SDL_SCANCODE_SEMICOLON: return "semicolon";
    case SDL_SCANCODE_APOSTROPHE: return "quote";
    case SDL_SCANCODE_GRAVE: return "backquote";
    case SDL_SCANCODE_LEFTBRACKET: return "leftBracket";
    case SDL_SCANCODE_RIGHTBRACKET: return "rightBracket";
    case SDL_SCANCODE_CAPSLOCK: return "capsLock";
    case SDL_SCANCODE_KP_ENTER: return "numpadEnter";
    case SDL_SCANCODE_KP_PLUS: return "numpadPlus";
    case SDL_SCANCODE_KP_MINUS: return "numpadMinus";
    default: return nullptr;
  }
}

// Buttons are named by position, the one SDL calls A being the lowest of the four. The d-pad
// directions give null here, as the caller handles them before asking for a name.
const char* ControllerButtonName(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return "buttonSouth";
    case SDL_CONTROLLER_BUTTON_B: return "buttonEast";
    case SDL_CONTROLLER_BUTTON_X: return "buttonWest";
    case SDL_CONTROLLER_BUTTON_Y: return "buttonNorth";
    case SDL_CONTROLLER_BUTTON_BACK: return "select";
    case SDL_CONTROLLER_BUTTON_START: return "start";
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return "leftStickPress";
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return "rightStickPress";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return "leftShoulder";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return "rightShoulder";
    default: return nullptr;
  }
}

// The signed 16-bit range reaches one further below zero than above, so each side has its own
// divisor: -32768 gives exactly -1 and 32767 exactly 1.
float AxisValue(Sint16 raw) { return raw < 0 ? raw / 32768.0f : raw / 32767.0f; }

}  // namespace

// Nearly every case only queues, so controls and actions see the change at the next dispatch; a
// newly added controller is instead opened at once. Event types without a case are ignored.
void InputSystem::HandleSdlEvent(const SDL_Event& event) {
  // The height stays 0 when the window id no longer names a window, and the size given to
  // SetScreenSize is used instead.
  auto windowHeight = [&](Uint32 windowId) {
    int w = 0, h = 0;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &w, &h);
    return h > 0 ? static_cast<float>(h) : _screenSize.y;
  };
  auto windowSize = [&](SDL_TouchID) {
    // Touch coordinates are normalised to the window that has the focus.
    int w = 0, h = 0;
    if (SDL_Window* window = SDL_GetMouseFocus()) SDL_GetWindowSize(window, &w, &h);
    return w > 0 && h > 0 ? Vector2(w, h) : _screenSize;
  };
  // The event's controller id is not read, so all opened controllers drive this one physical
  // gamepad device.
  const int gamepad = FindDevice("Gamepad");
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      // A held key makes the system send further key-downs; only the real press and release are
      // queued.
      if (event.key.repeat) return;
      if (const char* key = KeyName(event.key.keysym.scancode)) QueueKey(key, event.type == SDL_KEYDOWN);
      return;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return;  // touches arrive as finger events
      // The position is measured from the bottom edge: in a window 600 high, y = 100 becomes 500.
      // The delta below is a difference, so it needs only its sign turned.
      QueueMousePosition(Vector2(event.motion.x, windowHeight(event.motion.windowID) - event.motion.y));
      QueueMouseDelta(Vector2(event.motion.xrel, -event.motion.yrel));
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // SDL also makes mouse buttons out of touches; without this a tap would arrive both as a
      // finger and as a mouse press.
      if (event.button.which == SDL_TOUCH_MOUSEID) return;
      // SDL numbers the middle button before the right one, so the numbers are mapped one by one
      // to the order QueueMouseButton takes. Whatever is not listed becomes 4.
      const int button = event.button.button == SDL_BUTTON_LEFT    ? 0
                         : event.button.button == SDL_BUTTON_RIGHT ? 1
                         : event.button.button == SDL_BUTTON_MIDDLE ? 2
                         : event.button.button == SDL_BUTTON_X1     ? 3
                                                                    : 4;
      QueueMouseButton(button, event.type == SDL_MOUSEBUTTONDOWN);
      return;
    }
    case SDL_MOUSEWHEEL: {
      // With a flipped ("natural") wheel direction SDL reports the opposite sign; multiplying by
      // -1 undoes it, so y = -1 is queued as 1.
      const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      QueueMouseScroll(Vector2(event.wheel.x, event.wheel.y) * flip);
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const Vector2 size = windowSize(event.tfinger.touchId);
      // Finger coordinates run from 0 to 1 with y down: y = 0.25 on a window 800 high becomes 0.75
      // * 800 = 600 from the bottom.
      const Vector2 pixels(event.tfinger.x * size.x, (1 - event.tfinger.y) * size.y);
      const TouchPhase phase = event.type == SDL_FINGERDOWN   ? TouchPhase::Began
                               : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                            : TouchPhase::Moved;
      QueueTouch(static_cast<int>(event.tfinger.fingerId), phase, pixels);
      return;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // SDL sends button and axis events only for controllers that have been opened. In this event
      // `which` is a device index, as the open call expects.
      if (!SDL_GameControllerOpen(event.cdevice.which))
        log::Warningf("Could not open game controller {}: {}", event.cdevice.which, SDL_GetError());
      return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const float v = event.type == SDL_CONTROLLERBUTTONDOWN ? 1.0f : 0.0f;
      const int dpad = FindControl(gamepad, "dpad");
      Vector2 d = _controls[dpad].value;
      switch (event.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: d.y = v; break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: d.y = -v; break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: d.x = -v; break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: d.x = v; break;
        default:
          // The remaining buttons are controls of their own, holding 1 or 0 in x. One without a
          // name, such as the guide button, queues nothing.
          if (const char* name = ControllerButtonName(event.cbutton.button))
            QueueControl(FindControl(gamepad, name), Vector2(v, 0));
          return;
      }
      QueueControl(dpad, d);
      return;
    }
    case SDL_CONTROLLERAXISMOTION: {
      const float v = AxisValue(event.caxis.value);
      auto stick = [&](const char* name, bool isX) {
        const int c = FindControl(gamepad, name);
        Vector2 s = _controls[c].value;
        // SDL's stick y grows downwards.
        (isX ? s.x : s.y) = isX ? v : -v;
        QueueControl(c, s);
      };
      switch (event.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: stick("leftStick", true); break;
        case SDL_CONTROLLER_AXIS_LEFTY: stick("leftStick", false); break;
        case SDL_CONTROLLER_AXIS_RIGHTX: stick("rightStick", true); break;
        case SDL_CONTROLLER_AXIS_RIGHTY: stick("rightStick", false); break;
        // SDL triggers run from 0 to 32767, so they read 0 to 1 and need no change of sign.
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: QueueControl(FindControl(gamepad, "leftTrigger"), Vector2(v, 0)); break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: QueueControl(FindControl(gamepad, "rightTrigger"), Vector2(v, 0)); break;
        default: break;
      }
      return;
    }
    default:
      return;
  }
}

void InputSystem::LoadControllerMappings(const std::string& path) {
  std::error_code ec;
  // Passing `ec` keeps the check from throwing; a path that cannot be examined counts as missing.
  if (!std::filesystem::exists(path, ec)) return;  // no mapping file is the usual case
  // The call returns the number of mappings added, or -1 on failure, so a file that adds none is
  // not reported.
  if (SDL_GameControllerAddMappingsFromFile(path.c_str()) < 0)
    log::Warningf("Could not read game controller mappings \"{}\": {}", path, SDL_GetError());
}

}  // namespace engine
