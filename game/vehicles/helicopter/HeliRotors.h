#pragma once
// The helicopter's rotors. The rotor controller spins every rotor below it at the sticky throttle
// times its rotation speed (degrees per second). A rotor hangs on the airframe by a configurable
// joint whose drive turns it one step further each physics step (the transform is never set
// directly); its blades pitch with the collective (main rotor) or the pedal (tail rotor). A rotor
// comes off when its joint breaks or on Detach: the joint goes, the rotor becomes a loose body
// falling in the world, its clip plays and DetachSignal is raised; it spins no more.
#include <utility>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/physics/CollisionHandlers.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/serialization/FieldCodec.h"
#include "game/combat/damage/DamageContracts.h"

namespace bonebox::Skyvex {

class InputController;

class IHeliRotor {
 public:
  virtual ~IHeliRotor() = default;
  virtual void UpdateRotor(float dps, InputController& inputController) = 0;
};

class HeliRotorController : public engine::Component {
 public:
  void Awake() override;
  // currentRPMs is not used: the spin follows the sticky throttle.
  void UpdateRotors(InputController& inputController, float currentRPMs);

  float RotationSpeed() const { return _rotationSpeed; }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("rotationSpeed", &HeliRotorController::_rotationSpeed);
  }

 private:
  float _rotationSpeed = 100;
  // The rotors of this object and its children, in hierarchy order, found when it wakes; a rotor
  // destroyed since is skipped.
  std::vector<std::pair<engine::Handle<engine::Component>, IHeliRotor*>> _rotors;
};

class BaseRotor : public engine::Component, public IHeliRotor, public IDetachable, public engine::IJointBreakHandler {
 public:
  void OnEnable() override { _localRotation = transform().localRotation(); }
  void UpdateRotor(float, InputController&) override {}

  bool Detached() const override { return _detached; }
  void Detach(DetachType detachType) override;
  void ReduceAttach(int, DetachType) override {}
  void OnJointBreak(float) override;

  engine::ConfigurableJoint* Joint() const { return _joint.Get(); }
  engine::Quaternion LocalRotation() const { return _localRotation; }
  engine::Transform* LeftRotor() const { return _leftRotor.Get(); }
  engine::Transform* RightRotor() const { return _rightRotor.Get(); }
  float MaxPitch() const { return _maxPitch; }
  // For rotors assembled in code.
  void SetParts(engine::ConfigurableJoint* joint, engine::Transform* left, engine::Transform* right) {
    _joint = joint;
    _leftRotor = left;
    _rightRotor = right;
  }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("LeftRotor", &BaseRotor::_leftRotor);
    f.Field("RightRotor", &BaseRotor::_rightRotor);
    f.Field("MaxPitch", &BaseRotor::_maxPitch);
    f.Field("Joint", &BaseRotor::_joint);
    f.Field("Source", &BaseRotor::_source);
    f.Field("RotorDestroyClip", &BaseRotor::_rotorDestroyClip);
  }

 protected:
  // Drives the joint one physics step of `dps` degrees per second about the rotor's own `axis`
  // further.
  void Spin(const engine::Vector3& axis, float dps);

 private:
  engine::Handle<engine::Transform> _leftRotor;
  engine::Handle<engine::Transform> _rightRotor;
  float _maxPitch = 35;
  engine::Quaternion _localRotation{1, 0, 0, 0};
  engine::Handle<engine::ConfigurableJoint> _joint;
  engine::Handle<engine::AudioSource> _source;
  engine::AssetRef<engine::AudioClip> _rotorDestroyClip;
  bool _detached = false;
};

// Spins about its local up axis; its blades pitch with the sticky collective.
class HeliMainRotor : public BaseRotor {
 public:
  void UpdateRotor(float dps, InputController& inputController) override;

};

// Spins about its local right axis; its blades pitch with the pedal.
class HeliTailRotor : public BaseRotor {
 public:
  void UpdateRotor(float dps, InputController& inputController) override;

};

}  // namespace bonebox::Skyvex
