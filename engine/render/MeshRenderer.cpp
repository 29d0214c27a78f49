/*
 * Fetches the filter from the renderer's own object when a mesh is asked for, giving null without
 * one, and registers both component types.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/serialization/Registration.h"

namespace engine {

const Mesh* MeshRenderer::DrawMesh() const {
  const MeshFilter* filter = _filter.Get(gameObject());
  return filter ? filter->sharedMesh().get() : nullptr;
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::MeshFilter, "engine.MeshFilter")
ENGINE_REGISTER_COMPONENT(engine::MeshRenderer, "engine.MeshRenderer")
