#pragma once
// A spawnable thing of the catalogue: character, prop, weapon, vehicle, building, creature.
// Loaded records are shared: a status written here is seen by every holder for the whole run.
#include <string>
#include <vector>

#include "engine/math/Types.h"
#include "game/core/catalogue/CatalogueEnums.h"
#include "game/core/catalogue/Resource.h"

namespace bonebox {

class ResourceEntity : public Resource {
 public:
  EntityStatus Status() const { return _entityStatus; }
  void SetStatus(EntityStatus status) { _entityStatus = status; }
  // The address of the thing's template ("Entities/Props/Crate"); the factory instantiates it.
  const std::string& InteractableObjectReference() const { return _interactableObjectReference; }
  EntityType Type() const { return _entityType; }
  const std::vector<EntityPossibilities>& Possibilities() const { return _entityPossibilities; }
  bonebox::UnlockType GetUnlockType() const { return UnlockType; }
  bool IsGrabbale() const { return Grabbale; }
  const std::string& ResourceName() const { return _name; }
  // The address of the icon texture.
  const std::string& UIIcon() const { return _uiIcon; }
  const engine::Vector3& PlacingOffset() const { return _placingOffset; }
  bool IsVehicle() const { return Vehicle; }

  template <class L>
  static void DeclareFields(L& f) {
    Resource::DeclareFields(f);
    f.Field("_entityStatus", &ResourceEntity::_entityStatus);
    f.Field("_interactableObjectReference", &ResourceEntity::_interactableObjectReference);
    f.Field("_entityType", &ResourceEntity::_entityType);
    f.Field("_entityPossibilities", &ResourceEntity::_entityPossibilities);
    f.Field("UnlockType", &ResourceEntity::UnlockType);
    f.Field("Grabbale", &ResourceEntity::Grabbale);
    f.Field("_name", &ResourceEntity::_name);
    f.Field("_uiIcon", &ResourceEntity::_uiIcon);
    f.Field("_placingOffset", &ResourceEntity::_placingOffset);
    f.Field("StartRotation2D", &ResourceEntity::StartRotation2D);
    f.Field("Vehicle", &ResourceEntity::Vehicle);
  }

  // Carried with the record; how the thing is meant to be unlocked.
  bonebox::UnlockType UnlockType = bonebox::UnlockType::RewardADS;
  // The thing can be spawned straight into the player character's hand.
  bool Grabbale = false;
  // Carried with the record for the flat mode; nothing reads it (the 2D spawner keeps its own).
  engine::Vector3 StartRotation2D{0.0f};
  // Created through the vehicle path whatever its type.
  bool Vehicle = false;

 protected:
  EntityStatus _entityStatus = EntityStatus::Unlocked;
  std::string _interactableObjectReference;
  EntityType _entityType = EntityType::Prop;
  std::vector<EntityPossibilities> _entityPossibilities;
  std::string _name;
  std::string _uiIcon;
  engine::Vector3 _placingOffset{0.0f};
};

}  // namespace bonebox
