#pragma once
// Character roles that the location clear and the entities factory test for. The characters
// implement them; an entity without them is treated as an ordinary prop.
#include "engine/core/Event.h"

namespace bonebox {

// A marker: the location clear and the sandbox tools leave such an entity alone.
class IIndestructible {
 public:
  virtual ~IIndestructible() = default;
};

class IMindController {
 public:
  virtual ~IMindController() = default;
  // True for a character able to take over minds (the player's).
  virtual bool CanControllMind() const = 0;
  virtual void SetCanControllMind(bool value) = 0;
  // The character this one controls or is controlled by, or none.
  virtual IMindController* OtherMindController() const = 0;
  // Records or forgets the mind that controls this one.
  virtual void SetMindController(IMindController* controller) = 0;
  virtual void RemoveMindController() = 0;
};

class IKicker {
 public:
  virtual ~IKicker() = default;
  virtual bool KickBlocked() const = 0;
  virtual void SetKickBlocked(bool blocked) = 0;
};

}  // namespace bonebox
