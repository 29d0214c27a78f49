#pragma once
// The locomotion's input state. Nothing reads a device here: the character controller writes
// what the player or an NPC wants (move, look point, crouch, jump) and the locomotion consumes it.
#include "engine/core/Component.h"
#include "engine/math/Types.h"

namespace bonebox {

class UserControlThirdPerson : public engine::Component {
 public:
  struct State {
    engine::Vector3 move{0};     // world direction: unit length, half when walking, or zero
    engine::Vector3 lookPos{0};  // world point the character looks at
    bool crouch = false;
    bool jump = false;  // requested and not yet consumed by a physics step on ground
    int actionIndex = 0;
  };

  State state;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
  }
};

}  // namespace bonebox
