#pragma once
// The ghost of a catalogue template that the spawners move under the view or the finger: its
// meshes only, each where it stands in the template, painted with one preview material, with
// shadows and probes off. The 3D and the flat spawner build it the same way.
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"

namespace bonebox {

class InteractableObject;

// Creates the preview of `prototype` under `parent` (named "EntityView") and returns it.
engine::GameObject* BuildEntityPreview(const InteractableObject& prototype, engine::Material* material,
                                       engine::Transform& parent);

}  // namespace bonebox
