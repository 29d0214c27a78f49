/*
 * Gives named access to an array of 27 action pointers. Each getter returns the entry at a fixed
 * index, so the array handed to the constructor must follow the order of kNames: entry 0 answers
 * Move() and entry 26 answers Ragdoll(). Nothing is looked up by name here.
 */
#pragma once
// The actions of the player's map "Player", one getter each, in the document's order. The
// controllers, the player camera and the sandbox tools reach every action through this view.
#include <array>
#include <string_view>

namespace engine {
// Declared only, which is enough because this header uses just pointers and references to it.
class InputAction;
}

namespace bonebox {

class PlayerActions {
 public:
  // Every action name of the map, in document order; a document missing one is refused.
  static constexpr std::array<std::string_view, 27> kNames = {
      "Move",     "Look",          "Jump",          "Aim",   "Crouch", "Grab",          "Throw",
      "Drive",    "Out",           "Hit",           "Shot",  "SwitchViewMode", "Lift",  "Lower",
      "LockCamera", "Controll",    "BreakControll", "Siren", "Punch",  "Kick",          "Lean",
      "CombatMode", "Drag",        "Touch",         "TouchPosition", "TouchPress", "Ragdoll"};

  // Each of the 27 pointers must be non-null, since the getters dereference them to return
  // references.
  explicit PlayerActions(const std::array<engine::InputAction*, 27>& actions) : _actions(actions) {}

  // The indexes are positions in kNames: inserting or removing a name shifts every later getter
  // and changes the array sizes.
  engine::InputAction& Move() const { return *_actions[0]; }
  engine::InputAction& Look() const { return *_actions[1]; }
  engine::InputAction& Jump() const { return *_actions[2]; }
  engine::InputAction& Aim() const { return *_actions[3]; }
  engine::InputAction& Crouch() const { return *_actions[4]; }
  engine::InputAction& Grab() const { return *_actions[5]; }
  engine::InputAction& Throw() const { return *_actions[6]; }
  engine::InputAction& Drive() const { return *_actions[7]; }
  engine::InputAction& Out() const { return *_actions[8]; }
  engine::InputAction& Hit() const { return *_actions[9]; }
  engine::InputAction& Shot() const { return *_actions[10]; }
  // Counting kNames from 0, the first row ends with Throw at 6, then come Drive 7, Out 8, Hit 9,
  // Shot 10 and this one at 11.
  engine::InputAction& SwitchViewMode() const { return *_actions[11]; }
  engine::InputAction& Lift() const { return *_actions[12]; }
  engine::InputAction& Lower() const { return *_actions[13]; }
  engine::InputAction& LockCamera() const { return *_actions[14]; }
  engine::InputAction& Controll() const { return *_actions[15]; }
  engine::InputAction& BreakControll() const { return *_actions[16]; }
  engine::InputAction& Siren() const { return *_actions[17]; }
  engine::InputAction& Punch() const { return *_actions[18]; }
  engine::InputAction& Kick() const { return *_actions[19]; }
  engine::InputAction& Lean() const { return *_actions[20]; }
  engine::InputAction& CombatMode() const { return *_actions[21]; }
  engine::InputAction& Drag() const { return *_actions[22]; }
  engine::InputAction& Touch() const { return *_actions[23]; }
  engine::InputAction& TouchPosition() const { return *_actions[24]; }
  engine::InputAction& TouchPress() const { return *_actions[25]; }
  engine::InputAction& Ragdoll() const { return *_actions[26]; }

 private:
  // Borrowed, not owned: the actions must outlive this view, and a copy of the view refers to the
  // same actions.
  std::array<engine::InputAction*, 27> _actions;
};

}  // namespace bonebox
