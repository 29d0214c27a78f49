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
#if !defined(BONEBOX_RELEASE)
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/di/Dependencies.h"
#include "engine/math/Types.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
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

}  // namespace bonebox
#endif
