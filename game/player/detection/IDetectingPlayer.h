#pragma once
// A player object as its detector sees it: what it controls, which is never offered to itself.
// Both the current player object and the older rig's implement it, so one detector serves both.
namespace bonebox {

class IInteractable;

class IDetectingPlayer {
 public:
  virtual ~IDetectingPlayer() = default;
  // The entity now controlled; none when nothing is bound.
  virtual IInteractable* BindedInteractable() const = 0;
};

}  // namespace bonebox
