/*
 * Builds the physical copy of the skeleton and moves skinned meshes between the two sets of bones.
 * Copies carry the names of their animated bones, and both binding directions and the parenting
 * match by that name, so bone names need to be unique within the model. Binding works from the
 * recorded mesh list, so FindAllSkinnedMeshes must run before the first bind. Bind the meshes back
 * to the animated bones before destroying the physical skeleton, as destroying clears that list.
 */
#include "game/characters/skeleton/PhysicalSkeletonData.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

void BonesPair::DestroyPhysicalBone() {
  engine::Transform* physical = _physicalTransform.Get();
  // Destroying a parent's copy takes the copies under it along, so one already on its way out is
  // not destroyed twice.
  if (physical && !physical->gameObject().IsBeingDestroyed()) engine::Engine::Current().Destroy(&physical->gameObject());
  // Cleared at once, so PhysicalTransform() gives null even before the object is really gone.
  _physicalTransform = nullptr;
}

void PhysicalSkeletonData::Awake() {
  if (!_physicalSkeletonRoot.Get()) _physicalSkeletonRoot = &transform();
}

// The pointer leads into _bonesPairs and is good only until pairs are added or cleared.
const BonesPair* PhysicalSkeletonData::FindPair(engine::HumanBodyBones bone) const {
  for (const BonesPair& pair : _bonesPairs)
    if (pair.BoneType() == bone) return &pair;
  return nullptr;
}

// Works in two passes: all copies are first made directly under the root, then parented, since a
// bone's parent may come later in the identifier order.
void PhysicalSkeletonData::CreatePhysicalSkeletonByAnimatorBones() {
  engine::Animator* animator = _animator.Get();
  engine::Transform* root = PhysicalSkeletonRoot();
  if (!animator || !root) return;
  // Pairs from earlier calls lie before this index and are not parented again.
  const size_t first = _bonesPairs.size();
  for (int id = 0; id < engine::kHumanBoneCount; ++id) {
    const auto bone = static_cast<engine::HumanBodyBones>(id);
    engine::Transform* animated = animator->GetBoneTransform(bone);
    // Optional human bones that the model lacks get no pair.
    if (!animated) continue;
    engine::GameObject* copy = engine::Engine::Current().CreateGameObject(animated->gameObject().name());
    copy->transform().SetParent(root, false);
    copy->transform().SetPositionAndRotation(animated->position(), animated->rotation());
    _bonesPairs.emplace_back(animated->gameObject().name(), bone, animated, &copy->transform());
  }
  // Each copy hangs under the copy of its animated bone's parent, or under the root.
  for (size_t i = first; i < _bonesPairs.size(); ++i) {
    const BonesPair& pair = _bonesPairs[i];
    engine::Transform* parent = pair.AnimatorTransform()->parent();
    // Only the direct parent is looked up, so a bone whose parent is not itself a paired bone
    // hangs from the root.
    engine::Transform* physicalParent = parent ? PhysicalByAnimatorName(parent->gameObject().name()) : nullptr;
    // Keeps the world pose, so the copy stays on its animated bone while its local pose changes.
    pair.PhysicalTransform()->SetParent(physicalParent ? physicalParent : root, true);
  }
}

void PhysicalSkeletonData::DestroyPhysicalSkeleton() {
  for (BonesPair& pair : _bonesPairs) pair.DestroyPhysicalBone();
  _bonesPairs.clear();
  _skinnedMeshesWithBones.clear();
}

// Records each renderer with its present bones, inactive ones included. Without a model root the
// list ends up empty.
void PhysicalSkeletonData::FindAllSkinnedMeshes() {
  _skinnedMeshesWithBones.clear();
  engine::Transform* model = _modelRoot.Get();
  if (!model) return;
  for (engine::SkinnedMeshRenderer* renderer : model->gameObject().GetComponentsInChildren<engine::SkinnedMeshRenderer>(true))
    _skinnedMeshesWithBones.push_back({renderer, renderer->bones()});
}

engine::Transform* PhysicalSkeletonData::PhysicalByAnimatorName(const std::string& name) const {
  for (const BonesPair& pair : _bonesPairs)
    if (pair.AnimatorTransform() && pair.AnimatorTransform()->gameObject().name() == name) return pair.PhysicalTransform();
  return nullptr;
}

// Looks through the pairs first, then the whole model, so bones outside the human set are found as
// well.
engine::Transform* PhysicalSkeletonData::AnimatorByName(const std::string& name) const {
  for (const BonesPair& pair : _bonesPairs)
    if (pair.AnimatorTransform() && pair.AnimatorTransform()->gameObject().name() == name) return pair.AnimatorTransform();
  engine::Transform* model = _modelRoot.Get();
  if (!model) return nullptr;
  for (engine::Transform* t : model->gameObject().GetComponentsInChildren<engine::Transform>(true))
    if (t->gameObject().name() == name) return t;
  return nullptr;
}

// Bones without a physical copy stay as they are. Binding twice is harmless, because a physical
// bone's name leads back to itself.
void PhysicalSkeletonData::BindMeshesToPhysicalBones() {
  for (const SkinnedMeshesWithBones& entry : _skinnedMeshesWithBones) {
    engine::SkinnedMeshRenderer* renderer = entry.skinnedMeshRenderer.Get();
    if (!renderer) continue;
    // Entries are replaced in place, since the mesh's skin weights refer to bones by their index
    // in this list.
    std::vector<engine::Handle<engine::Transform>> bones = entry.bones;
    for (auto& bone : bones)
      if (engine::Transform* b = bone.Get())
        if (engine::Transform* physical = PhysicalByAnimatorName(b->gameObject().name())) bone = physical;
    if (engine::Transform* root = renderer->rootBone())
      if (engine::Transform* physical = PhysicalByAnimatorName(root->gameObject().name())) renderer->SetRootBone(physical);
    renderer->SetBones(std::move(bones));
  }
  // Records the new bones, so a later bind starts from what the renderers now use; done after the
  // loop because it rebuilds the list being walked.
  FindAllSkinnedMeshes();
}

// The reverse of BindMeshesToPhysicalBones: a physical bone's name finds the animated bone it was
// copied from.
void PhysicalSkeletonData::BindMeshesToAnimatorBones() {
  for (const SkinnedMeshesWithBones& entry : _skinnedMeshesWithBones) {
    engine::SkinnedMeshRenderer* renderer = entry.skinnedMeshRenderer.Get();
    if (!renderer) continue;
    std::vector<engine::Handle<engine::Transform>> bones = entry.bones;
    for (auto& bone : bones) {
      engine::Transform* b = bone.Get();
      // A bone that no longer exists has no name to search by, so its slot is left alone.
      if (!b) continue;
      engine::log::Info("[PHYSICAL SKELETON] Binding " + b->gameObject().name() + " back to the animated bone");
      if (engine::Transform* animated = AnimatorByName(b->gameObject().name())) bone = animated;
    }
    if (engine::Transform* root = renderer->rootBone())
      if (engine::Transform* animated = AnimatorByName(root->gameObject().name())) renderer->SetRootBone(animated);
    renderer->SetBones(std::move(bones));
  }
  FindAllSkinnedMeshes();
}

ENGINE_REGISTER_COMPONENT(PhysicalSkeletonData, "bonebox.PhysicalSkeletonData")

}  // namespace bonebox
