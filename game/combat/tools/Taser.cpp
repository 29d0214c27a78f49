/*
 * Casts a ray when fired and, if it strikes a character's body, keeps handles to the character,
 * its entity and that body, plus the hit point in the body's own space. FixedTick rebuilds the
 * point each physics step, stretches the wire to it and twists the limbs. The _tasing flag ties
 * the cycle together: Shot sets it, StopShooting clears it and undoes the latch, and FixedTick
 * does nothing without it. Restore has an effect only after Init has recorded the muzzle's pose.
 */
#include "game/combat/tools/Taser.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/puppet/PuppetMaster.h"
#include "engine/serialization/Registration.h"
#include "game/combat/tools/EntityOverlay.h"

namespace bonebox {
namespace {

// The deleter does nothing, so the shared pointer never frees the clip. The caller must keep the
// clip alive for as long as the pointer is in use.
std::shared_ptr<engine::AudioClip> Borrow(engine::AudioClip* clip) {
  return clip ? std::shared_ptr<engine::AudioClip>(clip, [](engine::AudioClip*) {}) : nullptr;
}

}  // namespace

void Taser::Init(IInteractable* interactable) {
  PlainInteractive::Init(interactable);
  if (BezierLine* wire = _taserRay.Get()) wire->Deactivate();
  if (engine::Transform* muzzle = _shotPosition.Get()) {
    _shotParent = muzzle->parent();
    _shotTransformLocalPos = muzzle->localPosition();
    _shotTransformLocalRot = muzzle->localEulerAngles();
    _muzzleRemembered = true;
  }
}

void Taser::Restore() {
  engine::Transform* muzzle = _shotPosition.Get();
  if (!muzzle || !_muzzleRemembered) return;
  // The parent goes first because the two local values below were recorded relative to it.
  muzzle->SetParent(_shotParent.Get(), false);
  muzzle->SetLocalPosition(_shotTransformLocalPos);
  muzzle->SetLocalEulerAngles(_shotTransformLocalRot);
}

void Taser::PlayOnce(engine::AudioClip* clip) {
  if (engine::AudioSource* source = _taserAudio.Get(); source && clip) source->PlayOneShot(Borrow(clip));
}

void Taser::Shot() {
  engine::Transform* muzzle = _shotPosition.Get();
  if (!muzzle) return;  // nowhere to shoot from
  Shot(muzzle->position(), muzzle->forward());
}

void Taser::Shot(const engine::Vector3& position, const engine::Vector3& direction) {
  if (_tasing) return;
  engine::RaycastHit hit;
  const bool reached = engine::Physics::Raycast(position, direction, hit, _firearmParameters.ShotDistance, _rayLayerMask,
                                                engine::QueryTriggerInteraction::Ignore);
  if (reached && hit.collider) {
    // Only the x scale is tested, and a scale of exactly 2 still passes. Returning here also skips
    // the shot clip, which a plain miss does play.
    if (hit.collider->transform().lossyScale().x > kGiantScale) return;  // giants: not a sound
    engine::Rigidbody* body = hit.collider->attachedRigidbody();
    auto* entity = body ? body->gameObject().GetComponentInParent<InteractableObject>() : nullptr;
    auto* character = entity ? entity->GetInteractive<RagdollCharacterController>() : nullptr;
    if (character) {
      _currentInteractableObject = entity;
      _currentActiveRagdoll = character;
      _catchedRigidbody = body;
      // Kept in the body's space so that the wire's end follows the limb as it moves and turns;
      // FixedTick converts it back to world space.
      _catchedPosition = body->transform().InverseTransformPoint(hit.point);
      _tasing = true;
      character->ChangeCanStandUp(false);
      character->LoseBalanceImmediatly(false);
      ApplyOverlay(*entity, _electroMaterial.get());
      if (BezierLine* wire = _taserRay.Get()) wire->Activate();
      if (engine::AudioSource* source = _taserAudio.Get()) source->Play();
    }
  }
  // Reached by a latch, a hit on something that is no character and a complete miss alike.
  PlayOnce(_shotClip.get());
}

// May be called repeatedly: Dispose, StopInteract and FixedTick all come here, and the flag lets
// only the first call after a latch do the work.
void Taser::StopShooting() {
  if (!_tasing) return;
  _tasing = false;
  RagdollCharacterController* character = _currentActiveRagdoll.Get();
  engine::PuppetMaster* puppet = character ? character->PuppetRig() : nullptr;
  // A character that died while tased stays down.
  if (character && puppet && puppet->isAlive()) character->ChangeCanStandUp(true);
  // Needs the entity, so it must run before the handles are cleared below.
  if (InteractableObject* entity = _currentInteractableObject.Get()) RemoveOverlay(*entity, _electroMaterial.get());
  _currentInteractableObject = {};
  _currentActiveRagdoll = {};
  _catchedRigidbody = {};
  _catchedPosition = engine::Vector3(0);
  if (engine::AudioSource* source = _taserAudio.Get()) {
    source->Stop();
    PlayOnce(_stopClip.get());
  }
  if (BezierLine* wire = _taserRay.Get()) wire->Deactivate();
}

void Taser::FixedTick() {
  if (!_tasing) return;
  RagdollCharacterController* character = _currentActiveRagdoll.Get();
  engine::Rigidbody* body = _catchedRigidbody.Get();
  engine::Transform* muzzle = _shotPosition.Get();
  if (!character || !body || !muzzle) {
    StopShooting();  // the character or its body has gone
    return;
  }
  const engine::Vector3 p = body->transform().TransformPoint(_catchedPosition);
  const engine::Vector3 m = muzzle->position();
  const float d = glm::length(p - m);
  // A point practically on the muzzle gets a zero direction instead of a division by almost
  // nothing.
  const engine::Vector3 u = d < 0.00001f ? engine::Vector3(0) : (p - m) / d;
  if (d > _maxRayDistance) {
    StopShooting();
    return;
  }
  if (engine::Transform* start = _taserRayStart.Get()) start->SetPosition(m);
  if (engine::Transform* end = _taserRayEnd.Get()) end->SetPosition(p);
  if (engine::Transform* sag = _taserRayBeforeEnd.Get()) {
    // Only x and z of the midpoint are used. The height is the lower end minus the sag: with a
    // limit of 10, a full sag of 1 and d = 5, the middle hangs 0.5 below the lower end.
    const engine::Vector3 half = m + d * u * 0.5f;
    const float ratio = _maxRayDistance > 0 ? d / _maxRayDistance : 0;
    sag->SetPosition(engine::Vector3(half.x, std::min(m.y, p.y) - _maxLowerPointDistance * ratio, half.z));
  }
  Convulse(*character);
}

void Taser::Convulse(RagdollCharacterController& character) {
  engine::PuppetMaster* puppet = character.PuppetRig();
  if (!puppet) return;
  for (const engine::Muscle& muscle : puppet->muscles()) {
    engine::Rigidbody* limb = muscle.rigidbody.Get();
    if (!limb) continue;
    engine::Transform& t = limb->transform();
    // k is −1 or 0, never +1: the twitch always turns the same way about each axis.
    for (const engine::Vector3& axis : {t.right(), t.up(), t.forward()}) {
      // Drawn separately for each axis, so in one step a limb may be twisted about none, some or
      // all three of its own axes.
      const int k = _random.Range(0, 2) - 1;
      if (k != 0) limb->AddTorque(axis * (kConvulsionTorque * static_cast<float>(k)), engine::ForceMode::Impulse);
    }
  }
}

ENGINE_REGISTER_TYPE(Taser, "bonebox.Taser", IInteractive<IInteractable>)

}  // namespace bonebox
