#pragma once
// Components the developers place in hand-made test scenes to try joints, wheels, lines and
// skinned meshes. Developer builds only, like the other developer components.
//
// - MuscleTest: drives its own configurable joint toward `_target`'s local rotation, relative to
//   the rotation its object started with.
// - TestCAr: turns each wheel body about its right direction, `_speed` a second, every step.
// - LineRendererTesting: Apply puts its line's first two points on two objects.
// - SwapSkinnedMeshesVisual: Swap switches every skinned mesh of the scene on or off.
// - SkinnedMeshDebug: ShowBones copies its skinned mesh's bones out for inspection.
// - ResetScene: ResettScene loads the scene that is loaded now again.
// - TransformPointTesting: keeps `firstPoint` where its parent's space puts `secondPoint`'s local
//   pose, and logs the points in either space on request.
// - RagdollBodyTest: turns a body joint to face `_target` in the horizontal plane and gives every
//   muscle and the pelvis free, slerp-driven rotation with the set springs.
// - SimpleAITesting: walks its navigation agent to random points of `Points`, waiting a random
//   time between `changeDirectionRangeTime` x and y seconds at each.
// - TestShotAnimator: plays the firing clip on a click and the reload clip while R is held.
// - TestPuppetRotation: puts a puppet in agony for good (limp pins, full muscles, no getting up)
//   and spins a body about its own x axis, the other way round every `switchDirectionTime` s.
#if !defined(BONEBOX_RELEASE)
#include <vector>

#include "engine/core/Component.h"
#include "engine/animation/Animator.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/core/Transform.h"
#include "engine/di/Dependencies.h"
#include "engine/math/Types.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/puppet/BehaviourPuppet.h"
#include "engine/puppet/PuppetMaster.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {
class SceneLoader;
}

namespace bonebox {

class MuscleTest : public engine::Component {
 public:
  void Start() override;
  void FixedUpdate() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_target", &MuscleTest::_target);
  }

 private:
  engine::Handle<engine::Transform> _target;
  engine::Handle<engine::ConfigurableJoint> _joint;
  engine::Quaternion _startRotation{1, 0, 0, 0};
};

class TestCAr : public engine::Component {
 public:
  void FixedUpdate() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_wheels", &TestCAr::_wheels);
    f.Field("_speed", &TestCAr::_speed);
    f.Field("_forceMode", &TestCAr::_forceMode);
  }

 private:
  std::vector<engine::Handle<engine::Rigidbody>> _wheels;
  float _speed = 0;
  engine::ForceMode _forceMode = engine::ForceMode::Force;
};

class LineRendererTesting : public engine::Component {
 public:
  void Apply();

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_firstPoint", &LineRendererTesting::_firstPoint);
    f.Field("_secondPoint", &LineRendererTesting::_secondPoint);
  }

 private:
  engine::Handle<engine::Transform> _firstPoint;
  engine::Handle<engine::Transform> _secondPoint;
};

class SwapSkinnedMeshesVisual : public engine::Component {
 public:
  void Swap();

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
  }
};

class SkinnedMeshDebug : public engine::Component {
 public:
  void ShowBones();
  const std::vector<engine::Handle<engine::Transform>>& Bones() const { return _bones; }

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_skinnedMeshRenderer", &SkinnedMeshDebug::_skinnedMeshRenderer);
  }

 private:
  engine::Handle<engine::SkinnedMeshRenderer> _skinnedMeshRenderer;
  std::vector<engine::Handle<engine::Transform>> _bones;
};

class ResetScene : public engine::Component {
 public:
  void Construct(engine::Optional<engine::SceneLoader> sceneLoader) { _sceneLoader = sceneLoader.Get(); }
  void ResettScene();

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
  }

 private:
  engine::SceneLoader* _sceneLoader = nullptr;
};

class TransformPointTesting : public engine::Component {
 public:
  void FixedUpdate() override;
  void ShowInverseTransformPoint();
  void ShowTransformPoint();
  void SetLocalPosition();

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("firstPoint", &TransformPointTesting::firstPoint);
    f.Field("secondPoint", &TransformPointTesting::secondPoint);
  }

 private:
  // `secondPoint`'s local position taken into world space by `firstPoint`'s parent (the world
  // itself when it has none).
  engine::Vector3 WorldPoint() const;

  engine::Handle<engine::Transform> firstPoint;
  engine::Handle<engine::Transform> secondPoint;
};

class RagdollBodyTest : public engine::Component {
 public:
  void FixedUpdate() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_joint", &RagdollBodyTest::_joint);
    f.Field("_pelvisTransform", &RagdollBodyTest::_pelvisTransform);
    f.Field("_target", &RagdollBodyTest::_target);
    f.Field("_muscles", &RagdollBodyTest::_muscles);
    f.Field("_pelvis", &RagdollBodyTest::_pelvis);
    f.Field("spring", &RagdollBodyTest::spring);
    f.Field("damper", &RagdollBodyTest::damper);
    f.Field("maxForce", &RagdollBodyTest::maxForce);
    f.Field("pelvisSpring", &RagdollBodyTest::pelvisSpring);
    f.Field("pelvisDamper", &RagdollBodyTest::pelvisDamper);
    f.Field("pelvisMaxForce", &RagdollBodyTest::pelvisMaxForce);
  }

 private:
  engine::Handle<engine::ConfigurableJoint> _joint;
  engine::Handle<engine::Transform> _pelvisTransform;
  engine::Handle<engine::Transform> _target;
  std::vector<engine::Handle<engine::ConfigurableJoint>> _muscles;
  engine::Handle<engine::ConfigurableJoint> _pelvis;
  float spring = 0;
  float damper = 0;
  float maxForce = 0;
  float pelvisSpring = 0;
  float pelvisDamper = 0;
  float pelvisMaxForce = 0;
};

class SimpleAITesting : public engine::Component {
 public:
  void Construct(engine::Optional<engine::NavMeshAgent> agent) { _injectedAgent = agent.Get(); }
  void OnEnable() override;
  void StartWalking();
  void StopWalking();

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("Points", &SimpleAITesting::Points);
    f.Field("changeDirectionRangeTime", &SimpleAITesting::changeDirectionRangeTime);
    f.Field("startWalkingOnEnable", &SimpleAITesting::startWalkingOnEnable);
  }

  std::vector<engine::Handle<engine::Transform>> Points;
  engine::Vector2 changeDirectionRangeTime{1, 3};
  bool startWalkingOnEnable = true;

 private:
  engine::Sequence Walking();
  engine::NavMeshAgent* Agent();

  engine::NavMeshAgent* _injectedAgent = nullptr;
  engine::SequenceHandle _walking;
};

class TestShotAnimator : public engine::Component {
 public:
  void Update() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_animator", &TestShotAnimator::_animator);
  }

 private:
  engine::Handle<engine::Animator> _animator;
};

class TestPuppetRotation : public engine::Component {
 public:
  static constexpr const char* kAgonyState = "Agony";
  static constexpr int kAgonyLayer = 3;
  static constexpr float kAgonyFadeSeconds = 0.25f;

  void OnEnable() override;
  void FixedUpdate() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_animator", &TestPuppetRotation::_animator);
    f.Field("_puppetMaster", &TestPuppetRotation::_puppetMaster);
    f.Field("_behaviourPuppet", &TestPuppetRotation::_behaviourPuppet);
    f.Field("_body", &TestPuppetRotation::_body);
    f.Field("_force", &TestPuppetRotation::_force);
    f.Field("switchDirectionTime", &TestPuppetRotation::switchDirectionTime);
  }

 private:
  engine::Handle<engine::Animator> _animator;
  engine::Handle<engine::PuppetMaster> _puppetMaster;
  engine::Handle<engine::BehaviourPuppet> _behaviourPuppet;
  engine::Handle<engine::Rigidbody> _body;
  float _force = 10000;
  float switchDirectionTime = 4;
  float _sinceSwitch = 0;
  float _direction = 1;
};

}  // namespace bonebox
#endif
