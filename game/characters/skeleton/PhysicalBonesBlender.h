#pragma once
// Makes a physical skeleton (PhysicalSkeletonData) follow its animation: CreatePhysicalMuscules
// joins each allowed bone's physical copy to the nearest body above it with a configurable joint
// (the copy gets a body of its own when it has none), parameter set-ups give the joints their
// slerp drive and the bodies their mass, group by group, and every physics step each joint is
// driven toward its animated bone's local rotation. While pinned, a velocity-change torque also
// turns each body toward its animated bone's world rotation, and a physical bone within 5 mm of
// its animated bone is put on it.
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/HumanBodyBones.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Types.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialization/FieldCodec.h"
#include "game/characters/skeleton/PhysicalSkeletonData.h"

namespace bonebox {

struct ParametersSetup {
  std::string _setupName;
  float _linearSSpring = 300;
  float _linearSDumper = 30;
  float _linearMaxSForce = 1e8f;
  float _massScale = 10;
  float _rigidbodyMass = 10;
  bool _enablePreprocessing = true;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_setupName", &ParametersSetup::_setupName);
    f.Field("_linearSSpring", &ParametersSetup::_linearSSpring);
    f.Field("_linearSDumper", &ParametersSetup::_linearSDumper);
    f.Field("_linearMaxSForce", &ParametersSetup::_linearMaxSForce);
    f.Field("_massScale", &ParametersSetup::_massScale);
    f.Field("_rigidbodyMass", &ParametersSetup::_rigidbodyMass);
    f.Field("_enablePreprocessing", &ParametersSetup::_enablePreprocessing);
  }
};

struct MuscleParametersMultipliers {
  float _linearSSpringMultiplier = 1;
  float _linearSDumperMultiplier = 1;
  float _linearMaxSForceMultiplier = 1;
  float _massScaleMultiplier = 1;
  float _rigidbodyMassMultiplier = 1;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_linearSSpringMultiplier", &MuscleParametersMultipliers::_linearSSpringMultiplier);
    f.Field("_linearSDumperMultiplier", &MuscleParametersMultipliers::_linearSDumperMultiplier);
    f.Field("_linearMaxSForceMultiplier", &MuscleParametersMultipliers::_linearMaxSForceMultiplier);
    f.Field("_massScaleMultiplier", &MuscleParametersMultipliers::_massScaleMultiplier);
    f.Field("_rigidbodyMassMultiplier", &MuscleParametersMultipliers::_rigidbodyMassMultiplier);
  }
};

struct PhysicalMuscle {
  engine::Quaternion startLocalRotation{1, 0, 0, 0};
  BonesPair physicalBone;
  engine::Handle<engine::Rigidbody> rigidbody;
  engine::Handle<engine::ConfigurableJoint> configurableJoint;
  float pinPower = 1;
};

struct PhysicalMuscleGroup {
  std::vector<engine::HumanBodyBones> BonesInGroup;
  MuscleParametersMultipliers MuscleParameretsMultipliers;
  std::vector<PhysicalMuscle> PhysicalMuscles;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("BonesInGroup", &PhysicalMuscleGroup::BonesInGroup);
    f.Field("MuscleParameretsMultipliers", &PhysicalMuscleGroup::MuscleParameretsMultipliers);
  }
};

class PhysicalBonesBlender : public engine::Component {
 public:
  static constexpr float kSnapDistance = 0.005f;

  // For blenders assembled in code.
  void SetUp(PhysicalSkeletonData* skeleton, std::vector<engine::HumanBodyBones> allowedBones,
             std::vector<PhysicalMuscleGroup> groups, std::vector<ParametersSetup> setups) {
    _physicalSkeleton = skeleton;
    _allowedBones = std::move(allowedBones);
    _muscleGroups = std::move(groups);
    _parametersSetups = std::move(setups);
  }
  const std::vector<PhysicalMuscle>& PhysicalMuscles() const { return _physicalMuscles; }
  const std::vector<PhysicalMuscleGroup>& MuscleGroups() const { return _muscleGroups; }
  bool Pinning() const { return _pin; }

  void CreatePhysicalMuscules();
  void DestroyPhysicalMuscules();
  void ApplySetupParametersToPjysicalMuscles(const ParametersSetup& setup);
  // False (and nothing applied) when no set-up has that name.
  bool ApplySetupParametersToPjysicalMusclesBySetupName(const std::string& setupName);
  void BindBonesWithMuscleGroups();
  void TeleportHips();
  void StartPinning() { _pin = true; }
  void StopPinning() { _pin = false; }

  void Awake() override;
  void OnEnable() override;
  void FixedUpdate() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_physicalSkeleton", &PhysicalBonesBlender::_physicalSkeleton);
    f.Field("_allowedBones", &PhysicalBonesBlender::_allowedBones);
    f.Field("_parametersSetups", &PhysicalBonesBlender::_parametersSetups);
    f.Field("_muscleGroups", &PhysicalBonesBlender::_muscleGroups);
    f.Field("followPositionStrength", &PhysicalBonesBlender::followPositionStrength);
    f.Field("_pin", &PhysicalBonesBlender::_pin);
    f.Field("_pinForce", &PhysicalBonesBlender::_pinForce);
    f.Field("_currentSetup", &PhysicalBonesBlender::_currentSetup);
    f.Field("animator", &PhysicalBonesBlender::animator);
  }

 private:
  void Pin(PhysicalMuscle& muscle, float dt);

  engine::Handle<PhysicalSkeletonData> _physicalSkeleton;
  std::vector<engine::HumanBodyBones> _allowedBones;
  std::vector<PhysicalMuscle> _physicalMuscles;
  std::vector<ParametersSetup> _parametersSetups;
  std::vector<PhysicalMuscleGroup> _muscleGroups;
  float followPositionStrength = 0;
  bool _pin = false;
  float _pinForce = 1;
  std::string _currentSetup;
  engine::Handle<engine::Animator> animator;
};

}  // namespace bonebox
