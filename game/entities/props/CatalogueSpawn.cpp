/*
 * Branches on the record's class and type, awaits the one matching factory call and returns its
 * result unchanged.
 */
#include "game/entities/props/CatalogueSpawn.h"

#include "game/core/catalogue/CharacterEntity.h"
#include "game/core/catalogue/ResourceEntity.h"
#include "game/core/factories/EntitiesFactory.h"

namespace bonebox {

// The coroutine holds `factory` and `record` by reference, so both must stay alive until the task
// finishes.
engine::Task<InteractableObject*> CreateCatalogueThing(EntitiesFactory& factory, const ResourceEntity& record,
                                                       engine::Vector3 position, engine::Quaternion rotation) {
  // The class test comes first, so a CharacterEntity is made as a character whatever its Type() or
  // IsVehicle() says.
  if (dynamic_cast<const CharacterEntity*>(&record)) co_return co_await factory.CreateCharacter(record.ID(), position, rotation, true);
  if (record.Type() == EntityType::Vehicle || record.Type() == EntityType::Aircraft || record.IsVehicle())
    co_return co_await factory.CreateVehicle(record.ID(), position, rotation, "", nullptr);
  co_return co_await factory.CreateProp(record.ID(), position, rotation, nullptr);
}

}  // namespace bonebox
