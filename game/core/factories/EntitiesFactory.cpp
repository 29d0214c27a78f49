/*
 * Turns catalogue IDs into configured entities in the scene. Props, characters and vehicles share
 * Instantiate for the lookup, the load and the instance, then add their own set-up and raise their
 * own event. CreatePlayer builds on CreateCharacter, and CreateVehicle calls it for a driver, so a
 * nested item or driver is announced before its owner. The methods are coroutines that can suspend
 * at each load, which means a partly configured entity may already stand in the scene while the
 * next asset is fetched.
 */
#include "game/core/factories/EntitiesFactory.h"

#include <stdexcept>
#include <vector>

#include "engine/behaviour/BehaviourGraph.h"
#include "engine/behaviour/BehaviourGraphOwner.h"
#include "engine/sensors/RangeSensor.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Template.h"
#include "engine/animation/AnimatorController.h"
#include "game/characters/ChangeSkin.h"
#include "game/characters/CharacterAnimator.h"
#include "game/characters/RagdollCharacterController.h"
#include "game/characters/npc/NpcBlackboard.h"
#include "game/core/catalogue/CharacterEntity.h"
#include "game/core/catalogue/IAssetProvider.h"
#include "game/core/catalogue/IStaticDataService.h"
#include "game/entities/interactive/CharacterContracts.h"
#include "game/entities/interactive/EntityCapabilities.h"
#include "game/entities/interactive/GrabContracts.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/entities/interactive/MovementCapabilities.h"
#include "game/entities/interactive/TargetCollector.h"
#include "game/entities/interactive/VehicleContracts.h"

namespace bonebox {

namespace {

// BonnieTheBunny is taken as the last enumerator, so the count is its value plus one. A skin added
// after it must take its place here, or CreatePlayer would treat the new one as out of range.
constexpr int kSkinCount = static_cast<int>(SkinID::BonnieTheBunny) + 1;
constexpr float kSpawnPointGroundReach = 3;

// Where the player stands for a spawn point: the locations keep their spawn points a metre up, and
// a character dropped from there lands with a stumble (and, on a hitch, on its back). It stands on
// the static ground under the point instead; with none within reach it is left where the point is.
engine::Vector3 GroundUnder(const engine::Vector3& point) {
  // Starting slightly higher lets a point that lies exactly on the ground still find that ground.
  constexpr float kAbove = 0.1f;
  const engine::Vector3 from = point + engine::Vector3(0, kAbove, 0);
  // The reach is measured from the raised start, so the ray is 3 + 0.1 = 3.1 long and still ends 3
  // below the point.
  float nearest = kSpawnPointGroundReach + kAbove;
  bool found = false;
  // All hits are examined, because the closest one may be a movable body. Hits with a rigidbody
  // are passed over and the smallest remaining distance wins, whatever order the hits come in. The
  // query runs once, so lowering nearest does not shorten the ray.
  for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(from, engine::Vector3(0, -1, 0), nearest,
                                                                   engine::Physics::kDefaultRaycastLayers,
                                                                   engine::QueryTriggerInteraction::Ignore))
    if (!hit.rigidbody && hit.distance < nearest) {
      nearest = hit.distance;
      found = true;
    }
  // For a point at height 1 over ground at 0, the ray starts at 1.1, hits at distance 1.1 and
  // gives height 0. Without a hit nearest still holds 3.1, which is why found decides.
  return found ? from - engine::Vector3(0, nearest, 0) : point;
}

// Puts the character into the kit of `skin`; a template without one keeps its look (and logs).
void ApplySkin(engine::Transform& root, SkinID skin) {
  if (auto* changer = root.gameObject().GetComponentInChildren<ChangeSkin>(true)) changer->SetSkinByNumber(skin);
}

// Removes what a failed request built, so the scene keeps only whole, announced entities.
void Discard(InteractableObject* entity) {
  // Accepts null and entities already being destroyed, so a catch block can call it for whatever
  // the request had reached.
  if (entity && !entity->IsBeingDestroyed()) entity->Destroy();
}

engine::Transform& RootOf(InteractableObject& entity) {
  engine::Transform* root = entity.Root();
  // An entity that names no root is searched from its own transform, so set-up has a starting
  // point either way.
  return root ? *root : entity.transform();
}

}  // namespace

EntitiesFactory::EntitiesFactory(engine::DiContainer& diContainer, IAssetProvider& assetProvider,
                                 IStaticDataService& staticDataService)
    : _diContainer(diContainer), _assetProvider(assetProvider), _staticDataService(staticDataService) {}

ResourceEntity& EntitiesFactory::Record(const std::string& id) const {
  // Record IDs come from saves and downloads: an unknown one faults the request cleanly.
  ResourceEntity* record = _staticDataService.GetEntityData(id);
  if (!record) throw std::runtime_error("No catalogue record with ID \"" + id + "\"");
  return *record;
}

// The id is a reference and is read only before the first suspension. The public methods take
// theirs by value, which keeps the string alive in their own coroutine frames for later messages
// and events.
engine::Task<InteractableObject*> EntitiesFactory::Instantiate(const std::string& id, engine::Vector3 position,
                                                               engine::Quaternion rotation, engine::Transform* parent) {
  ResourceEntity& record = Record(id);
  const std::string address = record.InteractableObjectReference();
  engine::Template* source = co_await _assetProvider.Load<engine::Template>(address);
  if (!source) throw std::runtime_error("The template \"" + address + "\" of \"" + record.ResourceName() + "\" could not be loaded");
  engine::InstantiateOptions options;
  options.parent = parent;
  options.position = position;
  options.rotation = rotation;
  options.container = &_diContainer;
  engine::GameObject* object = engine::Instantiate(*source, options);
  if (!object) throw std::runtime_error("The template \"" + address + "\" could not be instantiated");
  auto* entity = object->GetComponent<InteractableObject>();
  if (!entity) {
    // No caller has a pointer to this object yet, so it must be destroyed here before the throw or
    // it would stay in the scene.
    engine::Engine::Current().Destroy(object);
    throw std::runtime_error("The template \"" + address + "\" has no InteractableObject on its root");
  }
  co_return entity;
}

engine::Task<InteractableObject*> EntitiesFactory::CreateProp(std::string id, engine::Vector3 position,
                                                              engine::Quaternion rotation, engine::Transform* parent) {
  InteractableObject* entity = co_await Instantiate(id, position, rotation, parent);
  // Raised here and not in Instantiate, so that characters and vehicles, which share that step,
  // are not announced as props too.
  EntityCreated.Raise(id, entity);
  co_return entity;
}

engine::Task<InteractableObject*> EntitiesFactory::CreateCharacter(std::string id, engine::Vector3 position,
                                                                   engine::Quaternion rotation,
                                                                   bool spawnDefaultGrabObject) {
  // Both checks come before anything is built, so an unknown ID or a record of another kind faults
  // with nothing to remove.
  auto* record = dynamic_cast<CharacterEntity*>(&Record(id));
  if (!record) throw std::runtime_error("The catalogue record \"" + id + "\" is no character");
  InteractableObject* entity = co_await Instantiate(id, position, rotation, nullptr);
  // Declared outside the try so the catch can reach it, for example when the behaviour fails to
  // load after the item was already put in the hand.
  InteractableObject* item = nullptr;
  try {
    engine::Transform& root = RootOf(*entity);
    ApplySkin(root, record->SkinID);
    if (!record->CustomAnimator.empty()) {
      // Loaded before a CharacterAnimator is looked for, so a controller that cannot be loaded
      // fails the character even when its template has no use for it. The behaviour below goes the
      // other way: it is loaded only if an owner exists.
      auto* controller = co_await _assetProvider.Load<engine::RuntimeAnimatorController>(record->CustomAnimator);
      if (!controller) throw std::runtime_error("The animator \"" + record->CustomAnimator + "\" could not be loaded");
      if (auto* animator = root.gameObject().GetComponentInChildren<CharacterAnimator>(true)) {
        animator->InjectAnimator(engine::AssetRef<engine::RuntimeAnimatorController>(controller, record->CustomAnimator));
        animator->ResetAnimatorController();
      }
    }
    if (spawnDefaultGrabObject && record->ItemInHand) {
      // Built as a full prop, so it raises EntityCreated before its holder raises CharaterCreated.
      // It starts at the origin and is handed over only when the character offers IGrabber and the
      // item IGrabbable.
      item = co_await CreateProp(record->ItemInHand->ID(), engine::Vector3(0.0f), engine::Quaternion(1, 0, 0, 0), nullptr);
      IGrabber* grabber = entity->GetInteractive<IGrabber>();
      IGrabbable* grabbable = item->GetInteractive<IGrabbable>();
      if (grabber && grabbable) grabber->Grab(grabbable);
    }
    if (!record->AIBehaviour.empty()) {
      if (auto* owner = root.gameObject().GetComponentInChildren<engine::BehaviourGraphOwner>(true)) {
        auto* graph = co_await _assetProvider.Load<engine::BehaviourGraph>(record->AIBehaviour);
        if (!graph) throw std::runtime_error("The behaviour \"" + record->AIBehaviour + "\" could not be loaded");
        // The template keeps an NPC's senses and graph off; the graph starts once its blackboard
        // names the character's parts, and the senses wake with it.
        owner->SetEnabled(false);
        owner->StartBehaviour(graph);
        // An owner without a blackboard skips the filling and is still enabled below.
        if (engine::Blackboard* blackboard = owner->blackboard()) npc::FillNpcBlackboard(*blackboard, root.gameObject());
        // Reached only with a behaviour and an owner for it; other characters keep their collector
        // and sensor as the template has them.
        if (auto* collector = root.gameObject().GetComponentInChildren<TargetCollector>(true)) {
          if (auto* sensor = collector->gameObject().GetComponent<engine::RangeSensor>()) sensor->SetEnabled(true);
          collector->SetEnabled(true);
        }
        owner->SetEnabled(true);
      }
    }
    // The record stores permissions while the roles take blocks, so each flag is inverted: CanKick
    // = false becomes SetKickBlocked(true).
    if (auto* interactor = entity->GetInteractive<IInteractor>()) interactor->SetInteractionBlocked(!record->CanInteract);
    if (auto* driver = entity->GetInteractive<IDriver>()) driver->SetDrivingBlocked(!record->CanDrive);
    if (auto* grabber = entity->GetInteractive<IGrabber>()) grabber->SetGrabbingBlocked(!record->CanGrab);
    if (auto* kicker = entity->GetInteractive<IKicker>()) kicker->SetKickBlocked(!record->CanKick);
    if (auto* croucher = entity->GetInteractive<ICroucheable>()) croucher->SetCrouchBlocked(!record->CanCrouch);
    if (auto* collector = root.gameObject().GetComponentInChildren<TargetCollector>(true))
      collector->AllowedTags = record->AllowedDetectTags;
    if (auto* target = entity->GetInteractive<ITarget>()) target->SetTargetTags(record->TargetTags);
    // The puppet's bodies were laid out at the template's pose: they go with the character.
    if (auto* character = entity->GetInteractive<RagdollCharacterController>())
      if (auto* puppet = character->PuppetRig()) puppet->Teleport(position, rotation, false);
  } catch (...) {
    // Covers each failure since the template was instantiated. The item is null when the failure
    // came before it or from its own creation. Clean-up has to be synchronous, as C++ does not
    // allow co_await in a handler, and the rethrow passes the original reason to whoever awaits
    // the character.
    engine::log::Error("[FACTORY] The character \"" + id + "\" could not be set up: nothing of it is kept");
    Discard(item);
    Discard(entity);
    throw;
  }
  // Outside the try, so an exception from a listener does not tear down a finished character.
  CharaterCreated.Raise(id, entity);
  co_return entity;
}

// Builds the character from the fixed player record, then overrides parts of what the record set:
// the skin, the graph owner and the target tags. CharaterCreated has already been raised by then,
// so a listener must not expect the player's final skin or tags during that event.
engine::Task<InteractableObject*> EntitiesFactory::CreatePlayer(engine::Vector3 position, engine::Quaternion rotation,
                                                                SkinID skinNumber) {
  // The skin comes from the preferences: a value out of range falls back to the default.
  if (static_cast<int>(skinNumber) < 0 || static_cast<int>(skinNumber) >= kSkinCount) {
    engine::log::Warning("[FACTORY] Skin number " + std::to_string(static_cast<int>(skinNumber)) +
                         " is out of range: the player wears the default skin");
    skinNumber = SkinID::Player;
  }
  // Only the player is dropped to the ground; CreateCharacter itself uses the exact position it is
  // given, as a driver's does.
  InteractableObject* entity = co_await CreateCharacter(kPlayerRecordID, GroundUnder(position), rotation, true);
  ApplySkin(RootOf(*entity), skinNumber);
  // Undoes the enabling done in CreateCharacter when the player's record names a behaviour.
  if (auto* owner = RootOf(*entity).gameObject().GetComponentInChildren<engine::BehaviourGraphOwner>(true))
    owner->SetEnabled(false);
  if (auto* target = entity->GetInteractive<ITarget>()) target->SetTargetTags({TargetTag::Character, TargetTag::Player});
  if (auto* mind = entity->GetInteractive<IMindController>()) mind->SetCanControllMind(true);
  co_return entity;
}

// A vehicle without a driver ID needs no IVehicle role. With an ID, a missing role only costs the
// driver, while a driver that cannot be created fails the whole request.
engine::Task<InteractableObject*> EntitiesFactory::CreateVehicle(std::string id, engine::Vector3 position,
                                                                 engine::Quaternion rotation, std::string driverID,
                                                                 engine::Transform* parent) {
  InteractableObject* entity = co_await Instantiate(id, position, rotation, parent);
  IVehicle* vehicle = entity->GetInteractive<IVehicle>();
  if (!driverID.empty()) {
    if (!vehicle) {
      engine::log::Warning("[FACTORY] \"" + id + "\" has no vehicle role: it is created without its driver");
    } else {
      InteractableObject* driverEntity = nullptr;
      try {
        // The driver starts at the vehicle's own pose and without the item from its record, and it
        // is announced before the vehicle.
        driverEntity = co_await CreateCharacter(driverID, position, rotation, false);
      } catch (...) {
        // CreateCharacter has already removed its own half-built character, so only the vehicle is
        // left to remove.
        Discard(entity);
        throw;
      }
      if (IDriver* driver = driverEntity->GetInteractive<IDriver>()) {
        // PutDriver seats the character itself, so the car knows every driver it carries.
        vehicle->PutDriver(driver);
        // Switched on after the seating, so a vehicle created without a driver does not get random
        // input from here.
        vehicle->SetRandomInputEnabled(true);
      }
    }
  }
  VehicleCreated.Raise(id, entity);
  co_return entity;
}

}  // namespace bonebox
