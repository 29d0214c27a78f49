#pragma once
// The controller of an entity the player can bind but not steer (a prop, or a vehicle until its
// own controller exists): it holds the binding and reads no input, so the player looks on.
#include "game/player/controllers/IInteractableController.h"

namespace bonebox {

class InteractableController final : public IInteractableController {
 public:
  void Init() override {}
  void Dispose() override {}
  void Tick() override {}
};

}  // namespace bonebox
