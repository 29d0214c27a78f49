#pragma once
// An overlay material laid over every renderer of an entity (the gravity gun's highlight, the
// taser's electric glow), and taken off again.
#include "engine/render/Material.h"
#include "game/entities/interactive/InteractableObject.h"

namespace bonebox {

void ApplyOverlay(InteractableObject& entity, engine::Material* material);
// Takes off every occurrence, so an overlay laid twice by mistake cannot stay behind.
void RemoveOverlay(InteractableObject& entity, engine::Material* material);

}  // namespace bonebox
