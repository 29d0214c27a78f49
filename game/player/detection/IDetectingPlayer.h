#pragma once
// A player object as its detector sees it: where the player looks from and what it controls.
// Both the current player object and the older rig's implement it, so one detector serves both.
#include "engine/core/Transform.h"

namespace bonebox {

class IInteractable;

class IDetectingPlayer {
 public:
  virtual ~IDetectingPlayer() = default;
  // The transform the player looks along: the detector casts from it along its forward axis, and
  // its local z is how far the view sits behind the followed entity (negative behind it). None
  // while the player has no view.
  virtual engine::Transform* LookRoot() const = 0;
  // The entity now controlled, never offered to itself; none when nothing is bound.
  virtual IInteractable* BindedInteractable() const = 0;
};

}  // namespace bonebox
