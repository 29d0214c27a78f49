// The snapshot of the registry into a location save. Positions stored in the save (a held prop,
// a weld's ends) count the props as written, so every builder looks them up in `props`.
#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/characters/RagdollCharacterController.h"
#include "game/core/catalogue/LocationEntity.h"
#include "game/core/catalogue/PhysicalConnectionParameters.h"
#include "game/core/locations/LocationsService.h"
#include "game/entities/interactive/CharacterContracts.h"
#include "game/entities/interactive/IPhysicalConnection.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/entities/interactive/VehicleContracts.h"
#include "game/saves/registry/RuntimeLocationData.h"

namespace bonebox {

namespace {

// The transform that stands for the entity's place: its Root when it has one, otherwise its own
// transform.
engine::Transform& RootOf(const InteractableObject& entity) {
  engine::Transform* root = entity.Root();
  return root ? *root : entity.transform();
}

// Shared by props, characters and vehicles. The caller picks the transform, since a character may
// be placed by its animator root instead of its entity root.
void WritePose(const engine::Transform& transform, InteractableObjectSaveData& record) {
  record.Position = transform.position();
  record.Rotation = transform.rotation();
  record.Scale = transform.localScale();
}

// Every character the factory makes (humanoids and creatures) can take part in mind control.
bool IsCharacter(const InteractableObject& entity) { return entity.HasInteractive<IMindController>(); }
// Asks what the entity can do and not which list holds it, as a vehicle can also be registered
// among the props.
bool IsVehicle(const InteractableObject& entity) { return entity.HasInteractive<IVehicle>(); }

// The entity that owns a role object (a held grabbable, a seated driver), when it is an interactive.
template <class Role>
const IInteractable* OwnerOf(const Role* role) {
  // A role interface has no direct way to its entity, so the cast goes across to the interactive
  // that implements it. A null role, or one that is not an interactive, gives null.
  const auto* interactive = dynamic_cast<const IInteractive<IInteractable>*>(role);
  return interactive ? interactive->Interactable() : nullptr;
}

// The index of the entity among the written props, or -1 when it is null or not one of them. With
// the props crate, barrel and lamp, the lamp gives 2 and a character gives -1. Both sides are
// compared as IInteractable pointers, the type that OwnerOf returns.
int32_t PositionIn(const std::vector<InteractableObject*>& props, const IInteractable* entity) {
  if (!entity) return -1;
  auto found = std::find_if(props.begin(), props.end(),
                            [entity](InteractableObject* prop) { return static_cast<const IInteractable*>(prop) == entity; });
  return found == props.end() ? -1 : static_cast<int32_t>(found - props.begin());
}

// The index of the body in the entity's own Rigidbodies list, or -1. The saved number therefore
// means something only while that list keeps its order. A null body is turned away first, since it
// would otherwise match a handle in the list that reads null.
int32_t BodyPosition(const InteractableObject* entity, const engine::Rigidbody* body) {
  if (!entity || !body) return -1;
  const auto& bodies = entity->Rigidbodies();
  for (std::size_t i = 0; i < bodies.size(); ++i)
    if (bodies[i].Get() == body) return static_cast<int32_t>(i);
  return -1;
}

}  // namespace

// Builds the record in a fixed order: the props come first because they fill `props`, which the
// characters and connections then use to turn pointers into positions.
LocationSaveData RuntimeLocationData::GetSaveLocationData() {
  LocationSaveData data;
  LocationEntity* location = _locationsService ? _locationsService->CurrentLocation() : nullptr;
  // The empty location ID is how a caller tells that there was nothing to save; the autosave on
  // leaving checks for it.
  if (!location) return data;
  // Entities that went without raising Destroyed still have entries here, so they are dropped
  // before the builders run.
  for (std::vector<Entry>* registry : {&_entities, &_characters, &_vehicles})
    std::erase_if(*registry, [](const Entry& entry) { return entry.entity.Get() == nullptr; });
  data.LocationResourceID = location->ID();
  std::vector<InteractableObject*> props;
  // Must run before the builders that take `props`: with the list still empty, every position they
  // look up would be -1.
  data.InteractableObjectsSaveDatas = GetInteractableObjectsSaveData(props);
  data.CharacterSaveDatas = GetCharactersSaveData(props);
  data.VehicleSaveData = GetVehiclesSaveData();
  data.PhysicalConnectionsSaveData = GetPhysicalConnectionsSaveData(props);
  return data;
}

std::vector<InteractableObjectSaveData> RuntimeLocationData::GetInteractableObjectsSaveData(
    std::vector<InteractableObject*>& props) const {
  std::vector<InteractableObjectSaveData> records;
  for (const Entry& entry : _entities) {
    InteractableObject* entity = entry.entity.Get();
    // A vehicle made as a prop (one spawned in hand) is neither written nor counted.
    if (!entity || IsVehicle(*entity)) continue;
    // A record and its entry in `props` are added in the same pass, after the same test, so index
    // i means the same prop in both. With a crate, a vehicle and a barrel registered, the barrel
    // is written at 1 and not at 2.
    InteractableObjectSaveData& record = records.emplace_back();
    record.ResourceID = entry.id;
    WritePose(RootOf(*entity), record);
    record.Freezed = entity->IsFreezed();
    props.push_back(entity);
  }
  return records;
}

std::vector<CharacterSaveData> RuntimeLocationData::GetCharactersSaveData(const std::vector<InteractableObject*>& props) const {
  std::vector<CharacterSaveData> records;
  for (const Entry& entry : _characters) {
    InteractableObject* entity = entry.entity.Get();
    if (!entity) continue;
    // The player's own body is not saved; a seated driver is saved through its vehicle.
    if (const auto* mind = entity->GetInteractive<IMindController>(); mind && mind->CanControllMind()) continue;
    // Writing a seated driver here too would save it twice, as GetVehiclesSaveData already stores
    // its ID with the vehicle.
    if (const auto* driver = entity->GetInteractive<IDriver>(); driver && driver->CurentVehicle()) continue;
    CharacterSaveData& record = records.emplace_back();
    record.ResourceID = entry.id;
    const auto* controller = entity->GetInteractive<RagdollCharacterController>();
    // A character with a ragdoll controller is placed by its animator root; one without a
    // controller, or whose controller has no such root, falls back to the entity's root.
    const engine::Transform* animatorRoot = controller ? controller->AnimatorRoot() : nullptr;
    WritePose(animatorRoot ? *animatorRoot : RootOf(*entity), record);
    // An entity without health keeps the record's default for isDead.
    if (const auto* health = entity->GetInteractive<IHealth>()) record.isDead = health->IsHealthEnded();
    if (const auto* grabber = entity->GetInteractive<IGrabber>(); grabber && grabber->HasGrabbable()) {
      const IGrabbable* held = grabber->CurentGrabbable();
      // Something held that was not written as a prop, such as a vehicle spawned in hand, gives
      // -1. With nothing held, the field keeps its default.
      record.GrabbedInteractableID = PositionIn(props, OwnerOf(held));
    }
  }
  return records;
}

std::vector<VehicleSaveData> RuntimeLocationData::GetVehiclesSaveData() const {
  std::vector<VehicleSaveData> records;
  for (const Entry& entry : _vehicles) {
    InteractableObject* entity = entry.entity.Get();
    const IVehicle* vehicle = entity ? entity->GetInteractive<IVehicle>() : nullptr;
    // Skips an entry whose entity is gone or has no IVehicle role, before the record is added, so
    // no blank record is left behind.
    if (!vehicle) continue;
    VehicleSaveData& record = records.emplace_back();
    record.ResourceID = entry.id;
    WritePose(RootOf(*entity), record);
    // Null when nobody drives; the loop below then matches nothing and the driver's ID keeps its
    // default.
    const IInteractable* driverEntity = OwnerOf(vehicle->CurentDriver());
    for (const Entry& character : _characters)
      if (driverEntity && static_cast<const IInteractable*>(character.entity.Get()) == driverEntity) {
        // The driver is stored by catalogue ID and not by position, because seated characters are
        // left out of the character records and have no position there. A driver that is not among
        // the registered characters leaves the field as it was.
        record.DriverResourceID = character.id;
        break;
      }
  }
  return records;
}

std::vector<PhysicalConnectionSaveData> RuntimeLocationData::GetPhysicalConnectionsSaveData(
    const std::vector<InteractableObject*>& props) const {
  std::vector<PhysicalConnectionSaveData> records;
  // Connections are not registered anywhere in this class, so they are looked up among the
  // engine's live objects at the time of the save.
  for (const IPhysicalConnection* connection : engine::Engine::Current().FindObjectsOfType<IPhysicalConnection>()) {
    // The parameters are needed for the ID written at the end, so a connection without them cannot
    // be recorded.
    if (!connection->IsConnected() || !connection->Parameters()) continue;
    const ConnectPoint& first = connection->FirstConnectPoint();
    const ConnectPoint& second = connection->SecondConnectPoint();
    const InteractableObject* firstEntity = first.InteractableObject.Get();
    const InteractableObject* secondEntity = second.InteractableObject.Get();
    // Welds to characters and vehicles are not saved: they come back as new entities elsewhere.
    auto skipped = [](const InteractableObject* entity) { return entity && (IsCharacter(*entity) || IsVehicle(*entity)); };
    // One such end is enough to drop the whole connection. An end without an entity does not count
    // as skipped.
    if (skipped(firstEntity) || skipped(secondEntity)) continue;
    PhysicalConnectionSaveData& record = records.emplace_back();
    // An end with no entity, or with one that is not a written prop, is still recorded, with -1 as
    // its entity. A weld from the first prop to nothing gives 0 and -1.
    record.FirstEntityID = PositionIn(props, firstEntity);
    record.FirstEntityRigidbodyID = BodyPosition(firstEntity, first.Rigidbody.Get());
    record.FirstEntityLocalOffset = first.LocalConnectionPoint;
    record.SecondEntityID = PositionIn(props, secondEntity);
    record.SecondEntityRigidbodyID = BodyPosition(secondEntity, second.Rigidbody.Get());
    record.SecondEntityLocalOffset = second.LocalConnectionPoint;
    record.ConnectionParametersID = connection->Parameters()->ID();
  }
  return records;
}

}  // namespace bonebox
