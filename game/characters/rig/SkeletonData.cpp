/*
 * Walks a transform tree depth first and keeps the result as handles.
 */
#include "game/characters/rig/SkeletonData.h"

#include "engine/serialization/Registration.h"

namespace bonebox {

namespace {
// Adds the node before its children, so a parent comes ahead of its descendants; null children are
// skipped.
void Collect(engine::Transform& node, std::vector<engine::Transform*>& out) {
  out.push_back(&node);
  for (engine::Transform* child : node.children())
    if (child) Collect(*child, out);
}
}  // namespace

std::vector<engine::Transform*> TransformsUnder(engine::Transform& root) {
  std::vector<engine::Transform*> out;
  Collect(root, out);
  return out;
}

void SkeletonData::FoundBones() {
  // Emptied first, so a repeated call replaces the list, including one given to SetBones.
  _bones.clear();
  for (engine::Transform* bone : TransformsUnder(transform())) _bones.emplace_back(bone);
}

ENGINE_REGISTER_COMPONENT(SkeletonData, "bonebox.SkeletonData")

}  // namespace bonebox
