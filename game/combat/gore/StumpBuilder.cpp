/*
 * Stores the recipe of a stump and turns it into a skinned mesh on request. Configure has to come
 * first; Build then feeds the pieces and the primitives to a StumpMesh and applies the result to
 * this object's renderer.
 */
#include "game/combat/gore/StumpBuilder.h"

#include "engine/serialization/Registration.h"
#include "game/combat/gore/StumpMesh.h"

namespace bonebox {

void StumpBuilder::Configure(engine::SkinnedMeshRenderer* boneList, std::vector<std::pair<int, int>> pieces,
                             std::vector<Primitive> primitives) {
  _boneList = boneList;
  _pieces = std::move(pieces);
  _primitives = std::move(primitives);
  _built = false;
  // The dismemberment rebinds a stump from its bone list before it shows it.
  if (auto* renderer = GetComponent<engine::SkinnedMeshRenderer>(); renderer && boneList)
    renderer->SetBones(boneList->bones());
}

void StumpBuilder::Build() {
  if (_built) return;
  auto* renderer = GetComponent<engine::SkinnedMeshRenderer>();
  engine::SkinnedMeshRenderer* list = _boneList.Get();
  if (!renderer || !list) return;
  // Set only after both renderers were found, so a call that came too early can be repeated.
  _built = true;
  const auto& bones = list->bones();
  StumpMesh mesh(*renderer, bones);
  for (const auto& [from, to] : _pieces) mesh.AddPiecesOf(from, to);
  for (const Primitive& p : _primitives) {
    if (p.at < 0 || static_cast<size_t>(p.at) >= bones.size()) continue;
    engine::Transform* at = bones[static_cast<size_t>(p.at)].Get();
    if (!at) continue;
    // The offset turns with the bone but ignores its scale: a bone at (1,0,0) turned 90 degrees
    // about z puts offset (0,1,0) at the origin.
    mesh.AddPrimitive(p.mesh, at->position() + at->rotation() * p.offset, at->rotation(), p.scale, p.material, p.to);
  }
  mesh.ApplyTo(*renderer);
}

void StumpBuilder::BuildAllIn(engine::GameObject& object) {
  for (StumpBuilder* builder : object.GetComponentsInChildren<StumpBuilder>(true)) builder->Build();
}

ENGINE_REGISTER_COMPONENT(StumpBuilder, "bonebox.StumpBuilder")

}  // namespace bonebox
