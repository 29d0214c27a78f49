#pragma once
// The muscle core that the ragdoll puppet (PuppetMaster) and the light puppet share: an ordered set
// of muscles whose bodies follow the animated skeleton.
//
// Each frame, once the animator and IK have posed the skeleton (PostAnimation, after IK), the core
// reads every target bone; in the next physics steps (PhysicsPreStep, before the physics world's
// own pre-step) it moves each target on from the previous read to this one, step by step (so a
// long frame of many steps does not make the targets jump), pins each body towards it (a
// velocity-level PD pull scaled by pinWeight × the muscle's pinWeightMultiplier × the active behaviour's share) and drives each
// joint towards the target's rotation relative to the parent's target (the joint's implicit slerp
// drive, spring muscleSpring × muscleWeight × multipliers × body mass). After reading, the
// physical pose is written back onto the target bones as far as the puppet says (MappingGoal);
// written bones get their animated local pose back before the animator runs again, so the
// animator never samples on top of the physics.
//
// Modes: Active (dynamic bodies), Kinematic (kinematic bodies moved onto the targets each step),
// Disabled (joints off, muscle objects deactivated).
//
// Untouched: with kinematicWhenUntouched on, an Active puppet that is fully pinned, that its
// subclass lets follow (PuppetMaster: balanced, alive, the animated pose shown), whose every body
// has stayed within kUntouchedDrift of its target, and that nothing has touched or come near
// (MuscleSurroundings) for untouchedSettleTime, follows its targets kinematically: its bodies
// become kinematic stand-ins moved onto the targets each step, with no pins, drives or solver
// rows, while mode() still reads Active. It turns physical again at once, before the step's solve
// or before the push lands, when anything comes near, pushes, wakes or strikes a muscle (see
// KinematicStandIn.h), and at a mode change, a teleport, a sever or when it may no longer follow;
// its bodies keep the velocity of their last kinematic move. A template fault (no body or target, a bad
// parent index, a parent cycle) is logged and leaves the puppet inert.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/physics/KinematicStandIn.h"
#include "engine/puppet/Muscle.h"
#include "engine/puppet/PuppetTypes.h"

namespace engine {

class PuppetCore : public Component, private IKinematicStandInHandler {
 public:
  // How far (m) a body may be from its target for the puppet to count as settled.
  static constexpr float kUntouchedDrift = 0.05f;

  // Phase orders: pins and drives before the physics world's own pre-step (order 0), so kinematic
  // moves and queued velocity changes apply in the same step; restoring written bones before the
  // animator samples; reading targets after IK (IKComponent::kSolvePhaseOrder).
  static constexpr int kPreStepOrder = -10;
  static constexpr int kRestoreOrder = -100;
  static constexpr int kReadOrder = 200;

  PuppetCore();
  ~PuppetCore() override;

  const std::vector<Muscle>& muscles() const { return _muscles; }
  int muscleCount() const { return static_cast<int>(_muscles.size()); }
  // Null when `index` is out of range.
  Muscle* GetMuscle(int index);
  const Muscle* GetMuscle(int index) const;
  // Replaces the muscles and sets them up again (for puppets built in code).
  void SetMuscles(std::vector<Muscle> muscles);
  // Whether the muscles set up cleanly; an invalid puppet does nothing.
  bool isValid() const { return _valid; }

  float pinWeight() const { return _pinWeight; }
  void SetPinWeight(float w);
  float muscleWeight() const { return _muscleWeight; }
  void SetMuscleWeight(float w);
  // Drive spring and damper per kilogram of the muscle's body.
  float muscleSpring() const { return _muscleSpring; }
  void SetMuscleSpring(float s);
  float muscleDamper() const { return _muscleDamper; }
  void SetMuscleDamper(float d);

  // Off: the puppet's colliders ignore each other (jointed neighbours never collide either way).
  bool internalCollisions() const { return _internalCollisions; }
  void SetInternalCollisions(bool on);

  PuppetMode mode() const { return _mode; }
  // Disabled through this call fades the written pose out over blendTime first.
  void SwitchToMode(PuppetMode mode);
  void SwitchToDisabledMode(bool immediately);
  float blendTime() const { return _blendTime; }
  void SetBlendTime(float seconds) { _blendTime = seconds < 0 ? 0 : seconds; }

  // Moves the puppet's transform to `position`/`rotation` and every muscle body rigidly with it
  // (or, with moveToTarget, onto its target), with zero velocities.
  void Teleport(const Vector3& position, const Quaternion& rotation, bool moveToTarget);
  // Re-seats every joint at the bodies' current pose: the connected anchor follows the body's
  // anchor and the current relative rotations become the joints' rest.
  void UpdateJointAnchors();
  // When on, the joints are re-seated whenever the bodies are put onto their targets (a teleport
  // to the targets, leaving Disabled mode).
  bool updateJointAnchors() const { return _updateJointAnchors; }
  void SetUpdateJointAnchors(bool on) { _updateJointAnchors = on; }

  // Muscle 0: its body's transform, its target bone and whether its body is kinematic.
  Transform* rootMuscleTransform() const;
  Transform* rootTargetTransform() const;
  bool isRootKinematic() const;

  // Every connected muscle's body sleeps or moves slower than the given speeds.
  bool IsAtRest(float maxSpeed, float maxAngularSpeed) const;
  // Puts every connected muscle's body to sleep (they wake on any push).
  void SleepBodies();
  // Distance from the muscle body's centre of mass to where its target puts it at this step.
  float PinDrift(const Muscle& m) const;
  // While on, the joints keep the drive targets they have: a lying puppet can sleep while its
  // animation still moves (every new target would wake the bodies).
  bool holdDriveTargets() const { return _holdDriveTargets; }
  void SetHoldDriveTargets(bool hold) { _holdDriveTargets = hold; }
  // While resting, the skeleton keeps the pose last written and the puppet neither steps its
  // muscles nor reads, writes back or restores its targets, and `paused` (the animator posing the
  // skeleton) is switched off: a lying puppet whose bodies sleep costs nothing a frame. It rests
  // only while Active with every body asleep; the rest ends at SetResting(false), as soon as any
  // of its bodies (a severed one too) is awake, and at a mode change, a teleport or disabling;
  // `paused` is switched back on then and the next read starts afresh. False if it cannot rest.
  bool resting() const { return _resting; }
  bool SetResting(bool on, Component* paused = nullptr);

  bool kinematicWhenUntouched() const { return _kinematicWhenUntouched; }
  void SetKinematicWhenUntouched(bool on);
  float untouchedSettleTime() const { return _untouchedSettleTime; }
  void SetUntouchedSettleTime(float seconds) { _untouchedSettleTime = seconds > 0 ? seconds : 0; }
  // Following the targets kinematically because nothing touches the puppet.
  bool untouched() const { return _untouched; }

  void OnEnable() override;
  void OnDisable() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("muscles", &PuppetCore::_muscles);
    f.Property("pinWeight", &PuppetCore::pinWeight, &PuppetCore::SetPinWeight);
    f.Property("muscleWeight", &PuppetCore::muscleWeight, &PuppetCore::SetMuscleWeight);
    f.Property("muscleSpring", &PuppetCore::muscleSpring, &PuppetCore::SetMuscleSpring);
    f.Property("muscleDamper", &PuppetCore::muscleDamper, &PuppetCore::SetMuscleDamper);
    f.Field("internalCollisions", &PuppetCore::_internalCollisions);
    f.Field("mode", &PuppetCore::_mode);
    f.Property("blendTime", &PuppetCore::blendTime, &PuppetCore::SetBlendTime);
    f.Property("updateJointAnchors", &PuppetCore::updateJointAnchors, &PuppetCore::SetUpdateJointAnchors);
    f.Property("kinematicWhenUntouched", &PuppetCore::kinematicWhenUntouched, &PuppetCore::SetKinematicWhenUntouched);
    f.Property("untouchedSettleTime", &PuppetCore::untouchedSettleTime, &PuppetCore::SetUntouchedSettleTime);
  }

 protected:
  std::vector<Muscle>& mutableMuscles() { return _muscles; }
  // Before the pins of each Active step: behaviours set each muscle's behaviour weights.
  virtual void BeforePins(float dt) {}
  // How much of the physical pose to write back in Active mode (0 = leave the animation).
  virtual float MappingGoal() const { return 1; }
  // After the pose was written each frame.
  virtual void RaisePostWrite() {}
  // After the muscles set up cleanly.
  virtual void OnMusclesSetUp() {}
  // Whether the puppet may follow its targets kinematically while untouched (checked each step,
  // after BeforePins).
  virtual bool MayFollowUntouched() const { return true; }
  // Something touched the puppet: physical at once, and the settle time starts over.
  void Touched();
  // Recomputes the ignored pairs after a muscle's connection changed.
  void RefreshInternalCollisions();
  // Cuts muscle `index`'s joint for good (it stays off when the puppet is re-enabled).
  void CutJoint(Muscle& m);

 private:
  void SetUp();
  bool Validate();
  void PrepareMuscle(Muscle& m);
  void ReadTargets(bool first);
  bool AnyBodyAwake() const;
  void EndRest();
  // Moves each muscle's step target on by one physics step of `dt` between the last two reads.
  void AdvanceTargets(float dt);
  void WriteBack();
  void RestoreTargets();
  void PreStep();
  void AfterAnimation();
  void Pin(Muscle& m, float dt);
  void Drive(Muscle& m);
  void ApplyMode(PuppetMode to);
  void PlaceBodiesOnTargets();
  void OnStandInPushed(Rigidbody& body) override;
  bool FullyPinned() const;
  bool Settled() const;
  // Counts the settle time of a physical puppet and starts following untouched once it is up.
  void UpdateUntouched(float dt);
  void BeginUntouched();
  void EndUntouched();
  void RecordRestRotations();
  void RegisterCallbacks();
  void UnregisterCallbacks();

  std::vector<Muscle> _muscles;
  float _pinWeight = 1;
  float _muscleWeight = 1;
  float _muscleSpring = 100;
  float _muscleDamper = 2;
  bool _internalCollisions = false;
  PuppetMode _mode = PuppetMode::Active;
  float _blendTime = 0.1f;
  bool _updateJointAnchors = true;
  bool _kinematicWhenUntouched = false;
  float _untouchedSettleTime = 1.0f;
  bool _untouched = false;
  float _settledFor = 0;  // s the puppet has been settled and untouched while physical

  float _readInterval = 0;  // s between the last two target reads (0: no motion to follow)
  float _sinceRead = 0;     // physics time stepped since the last read
  // What carries the skeleton (the nearest body above the root target, a character's capsule):
  // the physics moves it at every step while the targets are read once a frame, so the steps
  // move the targets on with it. Its pose is the one the first step after the last read found.
  Handle<Rigidbody> _carrier;
  Vector3 _carrierPosition{0};
  Quaternion _carrierRotation{1, 0, 0, 0};
  bool _carrierPending = false;  // the next step takes the carrier's pose for the last read
  bool _carryPrevious = false;   // the carrier moved between the last two reads (steps ran between)
  bool _holdDriveTargets = false;
  bool _resting = false;
  bool _freshRead = false;    // the next target read starts afresh (after a rest)
  Handle<Component> _paused;  // switched off by the rest, to switch on at its end
  bool _setUp = false;
  bool _valid = false;
  bool _modeApplied = false;
  PuppetMode _appliedMode = PuppetMode::Active;
  bool _disabling = false;      // fading the written pose out before Disabled
  float _disableFade = 0;
  bool _ignoringPairs = false;  // the ignored pairs currently set
  std::vector<int> _writeOrder;  // parents before children
  std::vector<uint64_t> _callbacks;
};

}  // namespace engine
