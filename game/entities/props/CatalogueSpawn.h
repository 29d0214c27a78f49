#pragma once
// Creates a catalogue thing through the factory's path for its kind: characters with their
// default item, vehicles and aircraft (or records marked as vehicles) without a driver,
// everything else as a prop.
#include "engine/core/Task.h"
#include "engine/math/Types.h"

namespace bonebox {

class EntitiesFactory;
class InteractableObject;
class ResourceEntity;

engine::Task<InteractableObject*> CreateCatalogueThing(EntitiesFactory& factory, const ResourceEntity& record,
                                                       engine::Vector3 position, engine::Quaternion rotation);

}  // namespace bonebox
