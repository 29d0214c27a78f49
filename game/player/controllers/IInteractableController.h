#pragma once
// What the player object runs for the entity it controls: Init takes hold (subscribes the input
// actions it needs), Tick runs once per frame, Dispose lets go. A disposed controller does nothing
// more, also when an input handler of its own is still on the stack.
#include "game/entities/interactive/LifecycleContracts.h"

namespace bonebox {

class IInteractableController : public IUpdateable {
 public:
  virtual void Init() = 0;
  virtual void Dispose() = 0;
};

}  // namespace bonebox
