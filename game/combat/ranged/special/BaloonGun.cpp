/*
 * Casts a ray and ties a fresh balloon to the body it finds. The plain Shot takes its pose from
 * the muzzle and hands it to the overload, which does the cast, calls TieBalloon on a hit and then
 * reports. Because the tying happens inside the shot, Atached is raised before Shoted.
 */
#include "game/combat/ranged/special/BaloonGun.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "engine/serialization/TypeInfo.h"
#include "game/entities/interactive/EntityCapabilities.h"
#include "game/entities/interactive/InteractableObject.h"

namespace bonebox {

namespace {

// The short name of a registered type ("Balloon" for "bonebox.Balloon").
std::string ShortTypeName(const IAttacheable& balloon) {
  const engine::TypeInfo* type = engine::TypeOf(balloon);
  if (!type) return "";
  // Cutting after the last dot drops every namespace level: in "bonebox.Balloon" the dot is at
  // index 7, so the name starts at 8.
  const size_t dot = type->name.rfind('.');
  return dot == std::string::npos ? type->name : type->name.substr(dot + 1);
}

}  // namespace

void BaloonGun::Init(IInteractable* interactable) {
  PlainInteractive::Init(interactable);
  for (auto& reactor : Reactors)
    if (reactor) reactor->Init(this);
}

void BaloonGun::Dispose() {
  for (auto& reactor : Reactors)
    if (reactor) reactor->Dispose();
}

void BaloonGun::Shot() {
  engine::Transform* muzzle = _shotPosition.Get();
  if (!muzzle) return;  // a gun without a muzzle has nowhere to shoot from
  Shot(muzzle->position(), muzzle->forward());
}

void BaloonGun::Shot(const engine::Vector3& position, const engine::Vector3& direction) {
  // A miss resets this record to its defaults, so listeners can tell it by the empty collider and
  // never read leftovers of the cast.
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(position, direction, hit, _firearmParameters.ShotDistance, _rayLayerMask,
                               engine::QueryTriggerInteraction::Ignore))
    TieBalloon(hit);
  else
    hit = engine::RaycastHit{};
  if (!Shoted.HasSubscribers()) return;
  Shoted.Raise(ShotData(hit, position, direction, hit.point, hit.normal, hit.collider, this));
}

void BaloonGun::TieBalloon(const engine::RaycastHit& hit) {
  engine::Rigidbody* body = hit.collider ? hit.collider->attachedRigidbody() : nullptr;
  // Checked before anything is created, so a hit on a static collider or a gun without a template
  // leaves no stray object.
  if (!body || !_balloon) return;
  engine::InstantiateOptions options;
  options.position = hit.point;
  // The identity rotation, w first: the balloon starts unturned, whatever the slope of the surface
  // or the direction of the shot.
  options.rotation = engine::Quaternion(1, 0, 0, 0);
  engine::GameObject* copy = engine::Instantiate(*_balloon.get(), options);
  if (!copy) return;
  // The copy is switched on explicitly, so a template kept inactive works too.
  copy->SetActive(true);
  auto* entity = copy->GetComponent<InteractableObject>();
  IAttacheable* balloon = entity ? entity->GetInteractive<IAttacheable>() : nullptr;
  // A copy with nothing attachable stays where it appeared, untied, and Atached is not raised for
  // it.
  if (!balloon) return;
  engine::log::Info("Create Balloon " + ShortTypeName(*balloon));
  balloon->AttachTo(body);
  // Raised after AttachTo, so listeners find the balloon already tied.
  if (Atached.HasSubscribers()) Atached.Raise();
}

ENGINE_REGISTER_TYPE(BaloonGun, "bonebox.BaloonGun", IInteractive<IInteractable>)

}  // namespace bonebox
