#pragma once
// Ground locomotion of a ragdoll character: a capsule body that the animator drives by root
// motion. Each physics step turns the animation's root motion into the body's velocity (at the
// speed the animation moved, however many steps a frame runs), a sphere cast finds the ground,
// the capsule sticks to it and takes over a moving platform's velocity, switches between a
// frictionless and a high-friction material, jumps, and steers in the air; after each frame the
// animated skeleton's root turns toward where the character moves (Directional) or looks
// (Strafe). The puppet's muscles follow that skeleton, so this is what makes a balanced character
// walk. It also knocks a balanced character over once it has had no ground for `timeToFallCD`
// seconds.
//
// The input comes from UserControlThirdPerson, written by the character controller; while the
// puppet is not balanced root motion is dropped, the move input cleared and jumps refused.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Types.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/puppet/BehaviourPuppet.h"
#include "game/characters/UserControlThirdPerson.h"

namespace bonebox {

class CharacterAnimationDriver;
class RagdollCharacterController;

class CharacterPuppet : public engine::Component {
 public:
  // The locomotion's own numbering, the other way round from CharacterMoveMode.
  enum class MoveMode : int32_t { Directional = 0, Strafe = 1 };

  struct AnimState {
    engine::Vector3 moveDirection{0};
    bool jump = false;
    bool crouch = false;
    bool onGround = true;
    bool isStrafing = false;
    float yVelocity = 0;
    bool doubleJump = false;
  };

  // Settings (template values; defaults are the component's own).
  engine::Handle<engine::Transform> gravityTarget;
  float airborneThreshold = 0.6f;
  float spherecastRadius = 0.1f;
  int groundLayers = ~0;
  MoveMode moveMode = MoveMode::Directional;
  bool smoothPhysics = true;
  float smoothAccelerationTime = 0.2f;
  float linearAccelerationSpeed = 3;
  float platformFriction = 7;
  float groundStickyEffect = 4;
  float maxVerticalVelocityOnGround = 3;
  bool lookInCameraDirection = false;
  float turnSpeed = 5;
  bool smoothRotation = false;
  bool InstantSmoothRotation = false;
  bool canRotate = true;
  bool smoothJump = true;
  float airSpeed = 6;
  float airControl = 2;
  float jumpPower = 12;  // take-off speed in m/s; the humanoid template sets a human one
  float jumpRepeatDelayTime = 0;
  bool doubleJumpEnabled = false;
  float timeToFallCD = 1.2f;
  bool fullMotion = false;

  bool onGround() const { return _onGround; }
  void SetOnGround(bool onGround) { _onGround = onGround; }
  const AnimState& animState() const { return _animState; }
  const engine::Vector3& moveDirection() const { return _moveDirection; }
  float velocityY() const { return _velocityY; }
  float groundDistance() const { return _groundDistance; }
  bool UsesHighFriction() const;
  engine::BehaviourPuppet* puppet() const { return _puppet.Get(); }
  void SetPuppet(engine::BehaviourPuppet* puppet) { _puppet = puppet; }
  UserControlThirdPerson* userControl() const { return _userControl.Get(); }
  engine::Transform* animatorRoot() const { return _animatorRoot.Get(); }

  // Root motion of one frame (the animation driver hands it over), animated over the frame's
  // deltaTime.
  void Move(const engine::Vector3& deltaPosition, const engine::Quaternion& deltaRotation);
  // Snaps the smoothed move direction to the current input (on a move-mode change).
  void ZeroMove();

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void FixedUpdate() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("ragdollCharacter", &CharacterPuppet::_ragdollCharacter);
    f.Field("characterAnimation", &CharacterPuppet::_characterAnimation);
    f.Field("userControl", &CharacterPuppet::_userControl);
    f.Field("animatorRoot", &CharacterPuppet::_animatorRoot);
    f.Field("puppet", &CharacterPuppet::_puppet);
    f.Field("gravityTarget", &CharacterPuppet::gravityTarget);
    f.Field("airborneThreshold", &CharacterPuppet::airborneThreshold);
    f.Field("spherecastRadius", &CharacterPuppet::spherecastRadius);
    f.Field("groundLayers", &CharacterPuppet::groundLayers);
    f.Field("moveMode", &CharacterPuppet::moveMode);
    f.Field("smoothPhysics", &CharacterPuppet::smoothPhysics);
    f.Field("turnSpeed", &CharacterPuppet::turnSpeed);
    f.Field("airSpeed", &CharacterPuppet::airSpeed);
    f.Field("airControl", &CharacterPuppet::airControl);
    f.Field("jumpPower", &CharacterPuppet::jumpPower);
    f.Field("timeToFallCD", &CharacterPuppet::timeToFallCD);
    f.Field("smoothJump", &CharacterPuppet::smoothJump);
  }

 private:
  bool Balanced() const;
  engine::Vector3 Gravity() const { return _gravity; }
  engine::Vector3 VerticalPart(const engine::Vector3& v) const;
  engine::Vector3 HorizontalPart(const engine::Vector3& v) const { return v - VerticalPart(v); }
  engine::Vector3 Up() const;
  // A still capsule stays asleep while its character stands balanced on the ground with nothing
  // to do: no input, no root motion, no platform under it. Anything that touches or pushes the
  // capsule wakes it through the physics, and the first input or root motion wakes it here.
  bool StaysAsleep(const engine::Rigidbody& r, const engine::Vector3& stepMotion) const;
  // The root motion one physics step of `dt` moves the capsule by. A frame's root motion arrives
  // after that frame's steps have run and is spent by the next frame's, which may be more or fewer:
  // each step moves at the speed the animation moved (the displacement over the time it was
  // animated in), and later steps of the same frame keep that speed, since the pose they walk
  // toward is not animated yet. Spending it all in one step would lurch the capsule ahead of the
  // muscles and then halt it for the rest of a long frame. With one step per frame it is the
  // frame's displacement exactly.
  engine::Vector3 TakeStepRootMotion(float dt);
  void MoveBody(const engine::Vector3& d, float dt);
  // Sets the capsule's velocity unless it is that already: the solver leaves a resting capsule a
  // few micrometres per second, and writing such a change back would wake it every step.
  void WriteVelocity(const engine::Vector3& v);
  void GroundCheck(float dt);
  bool TryJump();
  // The nearest ground under the capsule that is not part of this character.
  bool GroundHit(engine::RaycastHit& hit) const;

  engine::Handle<RagdollCharacterController> _ragdollCharacter;
  engine::Handle<CharacterAnimationDriver> _characterAnimation;
  engine::Handle<UserControlThirdPerson> _userControl;
  engine::Handle<engine::Transform> _animatorRoot;
  engine::Handle<engine::BehaviourPuppet> _puppet;
  engine::Handle<engine::Rigidbody> _r;
  engine::Handle<engine::CapsuleCollider> _capsule;
  std::unique_ptr<engine::PhysicMaterial> _zeroFrictionMaterial;
  std::unique_ptr<engine::PhysicMaterial> _highFrictionMaterial;

  bool _onGround = true;
  AnimState _animState;
  engine::Vector3 _moveDirection{0};
  engine::Vector3 _moveDirectionVelocity{0};
  engine::Vector3 _platformVelocity{0};
  engine::Vector3 _platformTargetVelocity{0};
  engine::Vector3 _rootMotion{0};  // handed over since the last step
  float _rootMotionTime = 0;        // the animated time it covers
  engine::Vector3 _stepRootMotion{0};
  uint64_t _stepRootMotionFrame = 0;  // the frame whose steps move by _stepRootMotion
  engine::Vector3 _gravity{0};
  float _velocityY = 0;
  float _groundDistance = 0;
  float _jumpEndTime = 0;
  float _lastAirTime = 0;
  float _stickyForce = 0;
  float _timeToFall = 0;
  bool _doubleJumped = false;
  bool _jumpReleased = false;
  bool _highFriction = false;
  engine::Quaternion _oldRotation{1, 0, 0, 0};
};

}  // namespace bonebox
