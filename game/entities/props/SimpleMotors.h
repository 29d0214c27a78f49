#pragma once
// Props that move by themselves: a propeller that lifts along its up axis and a turbine that
// pushes along its forward axis at a point (so an off-centre one also turns the body), both
// switched by TOGGLE; and a kinematic body that turns about one of its own axes all the time.
// SimpleRotator is the visual spinner of blades and rotors. The motors are components listed in
// the entity's interactives by reference, so that the template's TOGGLE action can name them.
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/entities/props/ComponentInteractive.h"

namespace bonebox {

// Spins its object about its local z axis, one turn per `_fullRotateTime` seconds, while running.
class SimpleRotator : public engine::Component {
 public:
  void Run() { _running = true; }
  void Stop() { _running = false; }
  bool IsRunning() const { return _running; }
  void Update() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_fullRotateTime", &SimpleRotator::_fullRotateTime);
    f.Field("_running", &SimpleRotator::_running);
  }

 private:
  float _fullRotateTime = 0.3f;
  bool _running = false;
};

// The switching every motor shares: Toggle, Activate and Deactivate with the effects, and a
// stop of interaction that switches off.
class SwitchableMotor : public ComponentInteractive, public IToggle {
 public:
  bool IsActive() const override { return _isActive; }
  void Toggle() override;
  void Activate() override;
  void Deactivate() override;
  void StopInteract() override { Deactivate(); }

 protected:
  virtual void SwitchEffects(bool on) = 0;

 private:
  bool _isActive = false;
};

class SimplePropeller : public SwitchableMotor, public IFixedUpdateable {
 public:
  std::string_view Name() const override { return "PROPELLER"; }
  void FixedTick() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_rigidbody", &SimplePropeller::_rigidbody);
    f.Field("_audio", &SimplePropeller::_audio);
    f.Field("_force", &SimplePropeller::_force);
    f.Field("_rotor", &SimplePropeller::_rotor);
  }

 protected:
  void SwitchEffects(bool on) override;

 private:
  engine::Handle<engine::Rigidbody> _rigidbody;
  engine::Handle<engine::AudioSource> _audio;
  float _force = 0;
  engine::Handle<SimpleRotator> _rotor;
};

class SimpleTurbine : public SwitchableMotor, public IFixedUpdateable {
 public:
  std::string_view Name() const override { return "TURBINE"; }
  void FixedTick() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_rigidbody", &SimpleTurbine::_rigidbody);
    f.Field("_audio", &SimpleTurbine::_audio);
    f.Field("_particles", &SimpleTurbine::_particles);
    f.Field("_bladeRotator", &SimpleTurbine::_bladeRotator);
    f.Field("_forcePosition", &SimpleTurbine::_forcePosition);
    f.Field("_force", &SimpleTurbine::_force);
  }

 protected:
  void SwitchEffects(bool on) override;

 private:
  engine::Handle<engine::Rigidbody> _rigidbody;
  engine::Handle<engine::AudioSource> _audio;
  engine::Handle<engine::ParticleSystem> _particles;
  engine::Handle<SimpleRotator> _bladeRotator;
  engine::Handle<engine::Transform> _forcePosition;
  float _force = 0;
};

enum class AxisFlags : int { None = 0, X = 1, Y = 2, Z = 4 };
inline AxisFlags operator|(AxisFlags a, AxisFlags b) { return AxisFlags(int(a) | int(b)); }

class SimpleKinematicRotation : public ComponentInteractive, public IFixedUpdateable {
 public:
  std::string_view Name() const override { return "SIMPLE KINEMATIC ROTATION"; }
  void FixedTick() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_rigidbody", &SimpleKinematicRotation::_rigidbody);
    f.Field("_rotateSpeed", &SimpleKinematicRotation::_rotateSpeed);
    f.Field("_rotateAxis", &SimpleKinematicRotation::_rotateAxis);
  }

 private:
  engine::Handle<engine::Rigidbody> _rigidbody;
  float _rotateSpeed = 10;  // degrees per second
  AxisFlags _rotateAxis = AxisFlags::Y;
};

}  // namespace bonebox
