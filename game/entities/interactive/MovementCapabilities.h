#pragma once
// Capabilities by which the player, the NPC tasks and the tools move an entity after looking the
// interface up on it, without knowing its class.
#include <functional>

#include "engine/core/Event.h"
#include "engine/math/Types.h"

namespace bonebox {

class IMoveable {
 public:
  virtual ~IMoveable() = default;
  virtual void Move(const engine::Vector3& direction, bool local) = 0;
  virtual void Move(const engine::Vector2& input) = 0;
  virtual void StopMoving() = 0;
};

class ILookable {
 public:
  virtual ~ILookable() = default;
  virtual void LookInput(const engine::Vector3& input) = 0;
  virtual void LookAt(const engine::Vector3& point) = 0;
};

class IJumpable {
 public:
  virtual ~IJumpable() = default;
  engine::Event<> Jumped;
  virtual void Jump() = 0;
};

class ICroucheable {
 public:
  virtual ~ICroucheable() = default;
  engine::Event<bool> CrouchChanged;
  virtual bool CrouchBlocked() const = 0;
  virtual void SetCrouchBlocked(bool blocked) = 0;
  virtual void Crouch(bool crouch) = 0;
  virtual void SwitchCrouch() = 0;
};

class IRotateable {
 public:
  virtual ~IRotateable() = default;
  virtual void RotateTo(const engine::Vector3& point) = 0;
};

// Things that climb and sink under their own power (a helicopter's collective): the player's lift
// buttons and NPC pilots drive it with a value in [-1, 1].
class ILifteable {
 public:
  virtual ~ILifteable() = default;
  virtual void Lift(float liftValue) = 0;
};

class IThrower {
 public:
  virtual ~IThrower() = default;
  virtual void Throw(std::function<void()> afterThrowAction) = 0;
};

}  // namespace bonebox
