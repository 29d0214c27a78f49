/*
 * Stages and checks situations around the older player, for a session script. Two steps put
 * something in front of that player, one by moving an entity that exists, the other by spawning a
 * character, and both take the spot from AheadOfOldPlayer. The other steps only read: what the
 * detector offers, what the player controls or holds, and whether a siren is on. The player is
 * looked up anew whenever a step needs it, and its absence fails the step with a reason.
 */
#include "app/runtime/OldRigActsScriptActions.h"

#include <string>

#include <glm/geometric.hpp>

#include "app/runtime/ScriptEntities.h"
#include "app/runtime/ScriptNumbers.h"
#include "app/runtime/SessionScript.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/VectorMath.h"
#include "engine/di/DiContainer.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "game/characters/RagdollCharacterController.h"
#include "game/core/factories/EntitiesFactory.h"
#include "game/entities/interactive/GrabContracts.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/player/detection/PlayerDetector.h"
#include "game/player/legacy/OldPlayer.h"
#include "game/vehicles/parts/Siren.h"

namespace bonebox::app {

using engine::Error;
using engine::Json;
using engine::Result;
using engine::Status;

namespace {

// Upper limit of "ahead", in metres.
constexpr double kFarthest = 100;

// Gives a quoted name for the messages, or the bare word nothing for a null entity or one without
// a root.
std::string NameOf(IInteractable* entity) {
  engine::Transform* root = entity ? entity->Root() : nullptr;
  return root ? "\"" + root->gameObject().name() + "\"" : "nothing";
}

// The controlled character's pelvis, else the entity's root.
struct Pose {
  engine::Vector3 position{0};
  engine::Quaternion rotation{1, 0, 0, 0};
};

// On the ground "ahead" metres in front of the older player's body along the view's heading,
// where the detector's ray ends, turned the way the view looks (so a car drives off straight on).
Result<Pose> AheadOfOldPlayer(engine::Engine& engine, const Json& step) {
  auto ahead = Number(step.value("ahead", Json(2.0)), "ahead", 0, kFarthest);
  if (!ahead) return Error{ahead.error()};
  legacy::OldPlayer* player = BoundOldPlayer(engine);
  // Needs a player, its camera and the camera's look root; any of them missing ends in the error
  // below.
  engine::Transform* view = player && player->Camera() ? player->Camera()->LookRoot() : nullptr;
  if (!view) return Error{"no older player object looks at anything"};
  engine::Vector3 heading = view->forward();
  // Drops the slope of the view, so that looking down does not shorten the distance on the ground.
  heading.y = 0;
  // A view almost straight up or down leaves a vector too short to give a direction, and
  // normalizing it would divide by nearly zero.
  if (glm::length(heading) < 1e-3f) return Error{"the older rig looks straight down or up"};
  heading = glm::normalize(heading);
  Pose pose;
  const engine::Vector3 at = PositionOf(player->BindedInteractable()).value_or(engine::Vector3(0));
  // From a body at (1, 0.9, 1) with heading (0, 0, 1) and 2 m ahead this gives (1, 0.9, 3), and
  // the next line lowers it to (1, 0, 3).
  pose.position = at + heading * static_cast<float>(*ahead);
  pose.position.y = 0;
  pose.rotation = engine::math::LookRotation(heading);
  return pose;
}

// A null entity or one without a root matches no name, not even an empty one.
bool Names(IInteractable* entity, const std::string& name) {
  engine::Transform* root = entity ? entity->Root() : nullptr;
  return root && root->gameObject().name() == name;
}

}  // namespace

void RegisterOldRigActsScriptActions(engine::Engine& engine, engine::SceneLoader& scenes) {
  SessionScript::RegisterAction("bringToOldPlayer", [&engine](const Json& step, ScriptHost&) -> Status {
    const std::string name = step.value("name", std::string());
    InteractableObject* entity = EntityNamed(engine, name);
    if (!entity) return Error{"no active entity named \"" + name + "\""};
    if (entity->GetInteractive<RagdollCharacterController>())
      return Error{"\"" + name + "\" is a character: spawnAheadOfOldPlayer puts one there on its feet"};
    Result<Pose> pose = AheadOfOldPlayer(engine, step);
    if (!pose) return Error{pose.error()};
    // Takes only the spot on the ground from the pose; the entity keeps its own height, since its
    // origin need not lie at its base.
    const engine::Vector3 at(pose->position.x, entity->transform().position().y, pose->position.z);
    if (engine::Rigidbody* rigidbody = entity->GetComponent<engine::Rigidbody>()) {
      // Stops the old motion, which would otherwise carry the entity away from its new place.
      rigidbody->SetVelocity(engine::Vector3(0));
      rigidbody->SetAngularVelocity(engine::Vector3(0));
      rigidbody->SetPosition(at);
      rigidbody->SetRotation(pose->rotation);
    }
    // Set besides the body, so that the transform shows the new pose at once. An entity without a
    // rigidbody of its own is moved by this line alone.
    entity->transform().SetPositionAndRotation(at, pose->rotation);
    engine::log::Info("[SCRIPT] Brought \"" + name + "\" ahead of the older player");
    return {};
  });
  SessionScript::RegisterAction("spawnAheadOfOldPlayer", [&engine, &scenes](const Json& step, ScriptHost&) -> Status {
    engine::DiContainer* scene = scenes.ContainerOf(engine.activeScene());
    auto* factory = scene ? scene->TryResolve<EntitiesFactory>() : nullptr;
    if (!factory) return Error{"the current scene has no entities factory"};
    const std::string id = step.value("id", std::string());
    if (id.empty()) return Error{"\"id\" names no character record"};
    Result<Pose> pose = AheadOfOldPlayer(engine, step);
    if (!pose) return Error{pose.error()};
    const std::string name = step.value("name", std::string());
    // The step succeeds as soon as the spawn is asked for. The character may come later, and a
    // failure to create it reaches only the log, so a script has to wait before it uses the
    // character. The callback copies id and name because the step's locals may be gone when it
    // runs.
    factory->CreateCharacter(id, pose->position, pose->rotation, true).Then([id, name](const engine::Task<InteractableObject*>& created) {
      if (created.IsFaulted()) {
        engine::log::Error("[SCRIPT] Spawning the character \"" + id + "\" failed: " + created.ErrorMessage());
        return;
      }
      engine::GameObject& object = created.Result()->gameObject();
      // The given name lets later steps find this character; without one it keeps the name it was
      // created with.
      if (!name.empty()) object.SetName(name);
      engine::log::Info("[SCRIPT] Spawned \"" + object.name() + "\" ahead of the older player");
    });
    return {};
  });
  SessionScript::RegisterAction("expectOldPlayerOffered", [&engine](const Json& step, ScriptHost&) -> Status {
    const std::string name = step.value("name", std::string());
    legacy::OldPlayer* player = BoundOldPlayer(engine);
    PlayerDetector* detector = player ? player->Detector() : nullptr;
    if (!detector) return Error{"no older player object with a detector controls anything"};
    // Told apart from offering the wrong object, so the error points at the real cause.
    if (!detector->IsActive()) return Error{"the older player's detector is off"};
    // Passes only if the nearest object is the named one; being somewhere in reach is not enough.
    if (!Names(detector->NearestObject(), name))
      return Error{"the older player's detector offers " + NameOf(detector->NearestObject()) + ", not \"" + name + "\""};
    engine::log::Info("[SCRIPT] The older player's detector offers \"" + name + "\"");
    return {};
  });
  SessionScript::RegisterAction("expectOldPlayerControls", [&engine](const Json& step, ScriptHost&) -> Status {
    const std::string name = step.value("name", std::string());
    legacy::OldPlayer* player = BoundOldPlayer(engine);
    if (!player) return Error{"no older player object controls anything"};
    if (!Names(player->BindedInteractable(), name))
      return Error{"the older player controls " + NameOf(player->BindedInteractable()) + ", not \"" + name + "\""};
    engine::log::Info("[SCRIPT] The older player controls \"" + name + "\"");
    return {};
  });
  SessionScript::RegisterAction("expectOldPlayerHolds", [&engine](const Json& step, ScriptHost&) -> Status {
    legacy::OldPlayer* player = BoundOldPlayer(engine);
    IGrabber* grabber = player ? player->BindedInteractable()->GetInteractive<IGrabber>() : nullptr;
    if (!grabber) return Error{"the older player controls nothing that grabs"};
    IGrabbable* held = grabber->CurentGrabbable();
    // Crosses from the grab interface to the entity behind it. The result is null when nothing is
    // held, and also when the held thing does not offer that interface.
    auto* heldEntity = dynamic_cast<IInteractive<IInteractable>*>(held);
    IInteractable* entity = heldEntity ? heldEntity->Interactable() : nullptr;
    // With "nothing" set, the step passes only on empty hands and "name" is not read.
    if (step.value("nothing", false)) {
      // Tests what is held and not the entity, so a held thing that leads to no entity still fails
      // the step.
      if (held) return Error{"the older player's character holds " + NameOf(entity)};
      engine::log::Info("[SCRIPT] The older player's character holds nothing");
      return {};
    }
    const std::string name = step.value("name", std::string());
    if (!Names(entity, name)) return Error{"the older player's character holds " + NameOf(entity) + ", not \"" + name + "\""};
    engine::log::Info("[SCRIPT] The older player's character holds \"" + name + "\"");
    return {};
  });
  SessionScript::RegisterAction("expectOldPlayerSiren", [&engine](const Json& step, ScriptHost&) -> Status {
    legacy::OldPlayer* player = BoundOldPlayer(engine);
    engine::Transform* root = player ? player->BindedInteractable()->Root() : nullptr;
    // Searches from the entity's root, so the siren may sit on any part below it.
    Siren* siren = root ? root->gameObject().GetComponentInChildren<Siren>() : nullptr;
    if (!siren) return Error{"the older player controls nothing with a siren"};
    const bool expected = step.value("on", true);
    // The message gives the actual state, which is the opposite of the expected one.
    if (siren->ISSirenActive() != expected) return Error{std::string("the siren is ") + (expected ? "off" : "on")};
    engine::log::Info(std::string("[SCRIPT] The siren of ") + NameOf(player->BindedInteractable()) + " is " + (expected ? "on" : "off"));
    return {};
  });
}

}  // namespace bonebox::app
