#pragma once
// The ghost of a catalogue template that the spawners move under the view or the finger: its
// meshes only, each where it stands in the template, painted with one preview material, with
// shadows and probes off. The 3D and the flat spawner build it the same way.
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/render/Material.h"

namespace bonebox {

class InteractableObject;

// Creates the preview of `prototype` under `parent` (named "EntityView") and returns it.
engine::GameObject* BuildEntityPreview(const InteractableObject& prototype, engine::Material* material,
                                       engine::Transform& parent);

// The box the spawners cast for `prototype`, in the space of its template's root: the bounds of
// its first colliders container, or, when that container carries none (it gathers its colliders
// only once placed), the union of the solid colliders under the entity's root. None when the
// entity has no colliders container or no collider with an extent.
std::optional<engine::Bounds> EntityPreviewBounds(const InteractableObject& prototype);

}  // namespace bonebox
