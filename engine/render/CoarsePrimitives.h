#pragma once
// Fewer-triangle versions of the shared sphere and capsule (Primitives::Shared), which the
// renderer draws instead where one covers only a few pixels: ragdolls are built of dozens of
// them (fingers, limbs), and a software rasteriser spends most of a crowd's frame shading their
// vertices. The shapes' sizes, normals and UV layout are the same, only coarser.
#include "engine/render/Mesh.h"

namespace engine {

// The coarse version of `mesh` when it is the shared sphere or capsule; else null.
const Mesh* CoarseVersionOf(const Mesh& mesh);

}  // namespace engine
