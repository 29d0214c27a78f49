/*
 * Lists the controls that each known device layout offers, as templates of name and kind. One
 * builder per layout fills a list, and ControlsOfLayout builds them all on first use and then
 * hands out references to the same lists. Layout names are matched through CanonicalLayout, so
 * their letter case does not matter.
 */
#include "engine/input/InputDevice.h"

#include <array>
#include <string>

#include "engine/input/InputPath.h"

namespace engine {
namespace {

using K = InputControlKind;

void AddButtons(std::vector<InputControlTemplate>& out, std::initializer_list<const char*> names) {
  for (const char* n : names) out.push_back({n, K::Button});
}

std::vector<InputControlTemplate> Keyboard() {
  std::vector<InputControlTemplate> c;
  for (char ch = 'a'; ch <= 'z'; ++ch) c.push_back({std::string(1, ch), K::Button});
  // The std::string is needed: a bare literal plus a char would move a pointer instead of joining
  // text. Gives "digit0" to "digit9", distinct from the "numpad0" names below.
  for (char ch = '0'; ch <= '9'; ++ch) c.push_back({std::string("digit") + ch, K::Button});
  for (int i = 1; i <= 12; ++i) c.push_back({"f" + std::to_string(i), K::Button});
  AddButtons(c, {"space", "enter", "escape", "tab", "backspace", "leftShift", "rightShift", "leftCtrl",
                 "rightCtrl", "leftAlt", "rightAlt", "upArrow", "downArrow", "leftArrow", "rightArrow",
                 "delete", "insert", "home", "end", "pageUp", "pageDown", "minus", "equals", "comma",
                 "period", "slash", "backslash", "semicolon", "quote", "backquote", "leftBracket",
                 "rightBracket", "capsLock", "numpadEnter", "numpadPlus", "numpadMinus"});
  for (char ch = '0'; ch <= '9'; ++ch) c.push_back({std::string("numpad") + ch, K::Button});
  return c;
}

std::vector<InputControlTemplate> Mouse() {
  // The third value is true for the motion entries, delta and scroll; position leaves it out
  // because it keeps its value between frames.
  return {{"position", K::Vector2},    {"delta", K::Vector2, true}, {"scroll", K::Vector2, true},
          {"leftButton", K::Button},   {"rightButton", K::Button},  {"middleButton", K::Button},
          {"forwardButton", K::Button}, {"backButton", K::Button}};
}

std::vector<InputControlTemplate> Gamepad() {
  std::vector<InputControlTemplate> c = {{"leftStick", K::Vector2}, {"rightStick", K::Vector2},
                                         {"dpad", K::Vector2},      {"leftTrigger", K::Axis},
                                         {"rightTrigger", K::Axis}};
  AddButtons(c, {"buttonSouth", "buttonEast", "buttonWest", "buttonNorth", "leftShoulder", "rightShoulder",
                 "select", "start", "leftStickPress", "rightStickPress"});
  return c;
}

// Adds six entries under one prefix: "touch0" gives "touch0" itself, then "touch0/position",
// "touch0/startPosition" and so on.
void AddTouch(std::vector<InputControlTemplate>& c, const std::string& prefix) {
  // The touch itself reads as its position.
  c.push_back({prefix, K::Vector2});
  c.push_back({prefix + "/position", K::Vector2});
  c.push_back({prefix + "/startPosition", K::Vector2});
  c.push_back({prefix + "/delta", K::Vector2, true});
  c.push_back({prefix + "/press", K::Button});
  c.push_back({prefix + "/tap", K::Button});
}

std::vector<InputControlTemplate> Touchscreen() {
  std::vector<InputControlTemplate> c;
  AddTouch(c, "primaryTouch");
  // Touches count from zero, so the last is kMaxTouches - 1. The list holds 6 entries for the
  // primary touch, 6 per numbered touch and 3 for the screen; ten touches would make 69.
  for (int i = 0; i < kMaxTouches; ++i) AddTouch(c, "touch" + std::to_string(i));
  c.push_back({"position", K::Vector2});
  c.push_back({"delta", K::Vector2, true});
  c.push_back({"press", K::Button});
  return c;
}

// A name added here also needs its own branch in ControlsOfLayout, or that layout gets the empty
// list.
constexpr std::array<std::string_view, 4> kLayouts = {"Keyboard", "Mouse", "Gamepad", "Touchscreen"};

}  // namespace

// Returns the spelling from the table, so "mouse" gives "Mouse". The view refers to a string
// literal and does not depend on the argument's lifetime. An unknown layout gives an empty view.
std::string_view CanonicalLayout(std::string_view layout) {
  for (std::string_view known : kLayouts)
    if (EqualsIgnoreCase(known, layout)) return known;
  return {};
}

const std::vector<InputControlTemplate>& ControlsOfLayout(std::string_view layout) {
  // Static, so the returned references stay valid for later callers. `none` has no initialiser and
  // is the empty list given for unknown layouts.
  static const std::vector<InputControlTemplate> keyboard = Keyboard(), mouse = Mouse(), gamepad = Gamepad(),
                                                  touchscreen = Touchscreen(), none;
  const std::string_view canonical = CanonicalLayout(layout);
  // Exact comparison is enough because the name is already in its canonical spelling.
  if (canonical == "Keyboard") return keyboard;
  if (canonical == "Mouse") return mouse;
  if (canonical == "Gamepad") return gamepad;
  if (canonical == "Touchscreen") return touchscreen;
  return none;
}

}  // namespace engine
