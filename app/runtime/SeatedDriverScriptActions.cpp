/*
 * Registers two steps that compare where a character is drawn with the box around a car's solid
 * colliders. Both gather that box, then walk the bones of the character's visible skins and keep
 * the one lying farthest outside a given box. The seated check measures the bones against the
 * car's box widened by a margin. The other check measures the character's horizontal distance from
 * the car, and then its bones against a box around its own capsule, which shows whether the drawn
 * body came along.
 */
#include "app/runtime/SeatedDriverScriptActions.h"

#include <optional>
#include <set>
#include <string>

#include <glm/geometric.hpp>

#include "app/runtime/ScriptEntities.h"
#include "app/runtime/ScriptNumbers.h"
#include "app/runtime/SessionScript.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/math/Bounds.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/characters/CharacterAnimator.h"
#include "game/characters/RagdollCharacterController.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/entities/interactive/VehicleContracts.h"

namespace bonebox::app {

using engine::Error;
using engine::Json;
using engine::Status;

namespace {

// The car's own solid colliders: a seated driver's parts hang under the car but are not the car.
std::optional<engine::Bounds> CarBounds(InteractableObject& car) {
  // Stays empty until the first collider counts, so a car with no solid collider gives none
  // instead of a box at the origin, which would distort the union.
  std::optional<engine::Bounds> bounds;
  for (engine::Collider* collider : car.gameObject().GetComponentsInChildren<engine::Collider>()) {
    // A collider belongs to the car only if the entity found above it is this car; without that
    // test a seated driver's own colliders would widen the box that the driver is measured
    // against.
    if (collider->isTrigger() || collider->gameObject().GetComponentInParent<InteractableObject>() != &car) continue;
    if (bounds) bounds->Encapsulate(collider->bounds());
    else bounds = collider->bounds();
  }
  return bounds;
}

// What is drawn of a character: the renderers under its root, and under its animated body, which
// a seat takes under the car.
std::set<engine::RendererComponent*> VisibleParts(RagdollCharacterController& character) {
  // A set, because the animated body may also lie under the character's root, and its renderers
  // would then be collected twice.
  std::set<engine::RendererComponent*> parts;
  auto collect = [&parts](engine::GameObject& object) {
    for (engine::RendererComponent* part : object.GetComponentsInChildren<engine::RendererComponent>())
      if (part->isActiveAndEnabled()) parts.insert(part);
  };
  collect(character.gameObject());
  if (CharacterAnimator* animator = character.GetCharacterAnimator()) collect(animator->gameObject());
  return parts;
}

// The result of one measurement: how many bones or parts were looked at, and the worst of them. A
// distance of 0 with the name "none" means that nothing lay outside the box, while a count of 0
// means that nothing was drawn at all.
struct FarthestBone {
  int bones = 0;
  float distance = 0;
  std::string name = "none";
};

// The bone of the character's skins, or the drawn part of no skin, farthest from the box (0 for
// one inside it).
FarthestBone FarthestBoneFrom(RagdollCharacterController& character, const engine::Bounds& bounds) {
  FarthestBone farthest;
  auto measure = [&](const engine::Transform& bone) {
    ++farthest.bones;
    const engine::Vector3 p = bone.position();
    // On each axis this is how far the point lies past the nearer face, or 0 between the faces.
    // For a box from -1 to 1 on every axis, the point (1.3, 0, -1.4) gives (0.3, 0, 0.4), a
    // distance of 0.5.
    const float outside = glm::length(glm::max(glm::max(bounds.min() - p, p - bounds.max()), engine::Vector3(0)));
    if (outside > farthest.distance) {
      farthest.distance = outside;
      farthest.name = bone.gameObject().name();
    }
  };
  for (engine::RendererComponent* part : VisibleParts(character)) {
    auto* skin = dynamic_cast<engine::SkinnedMeshRenderer*>(part);
    // A part without bones is still drawn somewhere, so its own transform stands in for them.
    if (!skin || skin->bones().empty()) {
      measure(part->transform());
      continue;
    }
    // Handles that no longer lead to a transform are skipped and not counted.
    for (const auto& handle : skin->bones())
      if (engine::Transform* bone = handle.Get()) measure(*bone);
  }
  return farthest;
}

}  // namespace

void RegisterSeatedDriverScriptActions(engine::Engine& engine) {
  SessionScript::RegisterAction("expectDriverInCar", [&engine](const Json& step, ScriptHost&) -> Status {
    const std::string name = step.value("name", std::string());
    InteractableObject* car = EntityNamed(engine, name);
    IVehicle* vehicle = car ? car->GetInteractive<IVehicle>() : nullptr;
    if (!vehicle) return Error{"no car named \"" + name + "\""};
    auto margin = Number(step.value("margin", Json(0.3)), "margin", 0, 10);
    if (!margin) return Error{margin.error()};
    auto* driver = dynamic_cast<RagdollCharacterController*>(vehicle->CurentDriver());
    if (!driver) return Error{"\"" + name + "\" has no character driving it"};
    std::optional<engine::Bounds> bounds = CarBounds(*car);
    if (!bounds) return Error{"\"" + name + "\" has no solid collider"};
    // Expand takes the growth of the whole size, so the margin is doubled to move each face out by
    // the full margin: 0.3 adds 0.6 to each dimension. The size logged below includes it.
    bounds->Expand(static_cast<float>(*margin) * 2.0f);
    const FarthestBone farthest = FarthestBoneFrom(*driver, *bounds);
    // A driver with nothing drawn passes, since no visible part can be outside the car.
    if (farthest.bones == 0) {
      engine::log::Info("[SCRIPT] The driver of \"" + name + "\" shows no body");
      return {};
    }
    engine::log::Infof("[SCRIPT] The driver's body of \"{}\": {} bones, the farthest ({}) {:.2f} m outside the car "
                       "({:.2f} x {:.2f} x {:.2f} m)",
                       name, farthest.bones, farthest.name, farthest.distance, bounds->extents.x * 2,
                       bounds->extents.y * 2, bounds->extents.z * 2);
    // The margin is already in the box, so any distance left is a failure: a bone 0.5 m outside
    // the colliders with a margin of 0.3 is reported as 0.2 m outside.
    if (farthest.distance > 0)
      return Error{"the driver's bone \"" + farthest.name + "\" is " + std::to_string(farthest.distance) +
                   " m outside \"" + name + "\""};
    return {};
  });
  SessionScript::RegisterAction("expectBesideCar", [&engine](const Json& step, ScriptHost&) -> Status {
    const std::string name = step.value("name", std::string());
    const std::string characterName = step.value("character", std::string());
    InteractableObject* car = EntityNamed(engine, name);
    if (!car || !car->GetInteractive<IVehicle>()) return Error{"no car named \"" + name + "\""};
    RagdollCharacterController* character = CharacterNamed(engine, characterName);
    if (!character || !character->Driver()) return Error{"no character named \"" + characterName + "\""};
    auto within = Number(step.value("within", Json(3.0)), "within", 0, 100);
    if (!within) return Error{within.error()};
    std::optional<engine::Bounds> bounds = CarBounds(*car);
    if (!bounds) return Error{"\"" + name + "\" has no solid collider"};
    const engine::Vector3 stand = character->Driver()->position();
    engine::Vector3 outside = glm::max(glm::max(bounds->min() - stand, stand - bounds->max()), engine::Vector3(0));
    // Height is dropped so that only the distance over the ground counts. For a car box reaching x
    // = 1, a character at x = 3 and level with it in z is 2 m apart, whatever its y.
    outside.y = 0;
    const float apart = glm::length(outside);
    // The body goes with the character: every bone near its capsule, none left in the seat.
    engine::Bounds body{stand + engine::Vector3(0, 0.9f, 0), engine::Vector3(1.2f)};
    // That box reaches 1.2 m from its centre each way, so it spans from 0.3 m below the capsule's
    // position to 2.1 m above it.
    const FarthestBone farthest = FarthestBoneFrom(*character, body);
    engine::log::Infof("[SCRIPT] \"{}\" stands {:.2f} m beside \"{}\", its farthest bone ({}) {:.2f} m from its body",
                       characterName, apart, name, farthest.name, farthest.distance);
    // Zero means the character stands within the car's outline seen from above, on its roof
    // included, which does not count as beside it.
    if (apart <= 0 || apart > *within)
      return Error{"\"" + characterName + "\" stands " + std::to_string(apart) + " m from \"" + name +
                   "\", expected beside it within " + std::to_string(*within)};
    if (farthest.distance > 0)
      return Error{"the bone \"" + farthest.name + "\" of \"" + characterName + "\" is " +
                   std::to_string(farthest.distance) + " m away from its body"};
    return {};
  });
}

}  // namespace bonebox::app
