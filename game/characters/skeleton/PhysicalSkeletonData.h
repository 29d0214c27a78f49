#pragma once
// A physical copy of a humanoid's animated skeleton, built from the animator's human bones: one
// empty object per bone the model has (its name, pose and bone identifier kept in a BonesPair),
// parented like the animated bones under `_physicalSkeletonRoot`. The skinned meshes under
// `_modelRoot` can be bound to the physical bones and back. Set-up work, run once on a character
// (by a tool or a test), not every frame.
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/animation/HumanBodyBones.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/serialization/FieldCodec.h"

namespace bonebox {

class BonesPair {
 public:
  BonesPair() = default;
  BonesPair(std::string boneName, engine::HumanBodyBones boneType, engine::Transform* animatorTransform,
            engine::Transform* physicalTransform)
      : _boneName(std::move(boneName)),
        _boneType(boneType),
        _animatorTransform(animatorTransform),
        _physicalTransform(physicalTransform) {}

  const std::string& BoneName() const { return _boneName; }
  engine::HumanBodyBones BoneType() const { return _boneType; }
  engine::Transform* AnimatorTransform() const { return _animatorTransform.Get(); }
  engine::Transform* PhysicalTransform() const { return _physicalTransform.Get(); }
  // Destroys the physical copy (at the end of the frame, with what hangs under it); nothing when
  // it is gone already.
  void DestroyPhysicalBone();

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_boneName", &BonesPair::_boneName);
    f.Field("_boneType", &BonesPair::_boneType);
    f.Field("_animatorTransform", &BonesPair::_animatorTransform);
    f.Field("_physicalTransform", &BonesPair::_physicalTransform);
  }

 private:
  std::string _boneName;
  engine::HumanBodyBones _boneType = engine::HumanBodyBones::Hips;
  engine::Handle<engine::Transform> _animatorTransform;
  engine::Handle<engine::Transform> _physicalTransform;
};

struct SkinnedMeshesWithBones {
  engine::Handle<engine::SkinnedMeshRenderer> skinnedMeshRenderer;
  std::vector<engine::Handle<engine::Transform>> bones;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("skinnedMeshRenderer", &SkinnedMeshesWithBones::skinnedMeshRenderer);
    f.Field("bones", &SkinnedMeshesWithBones::bones);
  }
};

class PhysicalSkeletonData : public engine::Component {
 public:
  // For skeletons assembled in code; a null physical root means this object.
  void SetUp(engine::Animator* animator, engine::Transform* physicalSkeletonRoot, engine::Transform* modelRoot) {
    _animator = animator;
    _physicalSkeletonRoot = physicalSkeletonRoot ? physicalSkeletonRoot : &transform();
    _modelRoot = modelRoot;
  }
  engine::Transform* PhysicalSkeletonRoot() const { return _physicalSkeletonRoot.Get(); }
  std::vector<BonesPair> BonesPairs() const { return _bonesPairs; }
  const std::vector<SkinnedMeshesWithBones>& SkinnedMeshes() const { return _skinnedMeshesWithBones; }
  // The first pair of that bone; null when the model lacks it.
  const BonesPair* FindPair(engine::HumanBodyBones bone) const;

  // Appends a pair per human bone the animator has (a second call appends a second set).
  void CreatePhysicalSkeletonByAnimatorBones();
  void DestroyPhysicalSkeleton();
  void FindAllSkinnedMeshes();
  void BindMeshesToPhysicalBones();
  void BindMeshesToAnimatorBones();

  void Awake() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("_animator", &PhysicalSkeletonData::_animator);
    f.Field("_physicalSkeletonRoot", &PhysicalSkeletonData::_physicalSkeletonRoot);
    f.Field("_modelRoot", &PhysicalSkeletonData::_modelRoot);
    f.Field("_bonesPairs", &PhysicalSkeletonData::_bonesPairs);
    f.Field("_skinnedMeshesWithBones", &PhysicalSkeletonData::_skinnedMeshesWithBones);
  }

 private:
  engine::Transform* PhysicalByAnimatorName(const std::string& name) const;
  engine::Transform* AnimatorByName(const std::string& name) const;

  engine::Handle<engine::Animator> _animator;
  engine::Handle<engine::Transform> _physicalSkeletonRoot;
  engine::Handle<engine::Transform> _modelRoot;
  std::vector<BonesPair> _bonesPairs;
  std::vector<SkinnedMeshesWithBones> _skinnedMeshesWithBones;
};

}  // namespace bonebox
