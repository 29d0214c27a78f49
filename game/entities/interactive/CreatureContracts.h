#pragma once
// The creature role (a walking monster the player can take over): its combat mode, the camera
// preset for aiming and its head's look target. The same entity also answers as IMoveable,
// IJumpable, IShooter, IMindController, IObserveable and ITarget. The creatures implement it;
// until they exist nothing on a template carries it.
#include "engine/core/Event.h"

namespace engine {
class Transform;
}

namespace bonebox {

// Defined by the camera presets (ObserveSetup.h).
struct ObserveSetup;

class ISkibidi {
 public:
  virtual ~ISkibidi() = default;
  // Raised whenever the combat mode is set, changed or not.
  engine::Event<bool> CombatModeChanged;
  virtual bool CombatMode() const = 0;
  virtual void SetCombatMode(bool combat) = 0;
  virtual const ObserveSetup& TPPAimSetup() const = 0;
  // The transform the head's look-at solver turns towards.
  virtual void SetLookTarget(engine::Transform* target) = 0;
  // The creature's own look target, and putting it back as the solver's target.
  virtual engine::Transform* Target() const = 0;
  virtual void ResetTarget() = 0;
};

}  // namespace bonebox
