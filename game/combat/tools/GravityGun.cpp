/*
 * Catches a rigidbody with a ray and carries it in front of the muzzle. Shot casts the ray and
 * Catch stores the body, the grip point in the body's own space and the carrying distance. Tick
 * then works out a velocity towards the held position and lays out the beam, and FixedTick gives
 * that velocity to the body. StopShooting ends the carry, with LetGo undoing the highlight and the
 * ban on standing up. Init must run before Restore can put the muzzle back.
 */
#include "game/combat/tools/GravityGun.h"

#include <glm/geometric.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/combat/tools/EntityOverlay.h"

namespace bonebox {
namespace {

std::shared_ptr<engine::AudioClip> Borrow(engine::AudioClip* clip) {
  return clip ? std::shared_ptr<engine::AudioClip>(clip, [](engine::AudioClip*) {}) : nullptr;
}

void Place(engine::Transform* point, const engine::Vector3& at) {
  if (point) point->SetPosition(at);
}

}  // namespace

void GravityGun::Init(IInteractable* interactable) {
  PlainInteractive::Init(interactable);
  if (engine::Transform* muzzle = _shotPosition.Get()) {
    _shotParent = muzzle->parent();
    _shotTransformLocalPos = muzzle->localPosition();
    _shotTransformLocalRot = muzzle->localEulerAngles();
    // Without this flag, Restore could write a pose that was never read from the muzzle.
    _muzzleRemembered = true;
  }
}

void GravityGun::Restore() {
  engine::Transform* muzzle = _shotPosition.Get();
  if (!muzzle || !_muzzleRemembered) return;
  // The parent goes back first, because the remembered position and angles are relative to it.
  muzzle->SetParent(_shotParent.Get(), false);
  muzzle->SetLocalPosition(_shotTransformLocalPos);
  muzzle->SetLocalEulerAngles(_shotTransformLocalRot);
}

void GravityGun::PlayOnce(engine::AudioClip* clip) {
  if (engine::AudioSource* source = _gunSource.Get(); source && clip) source->PlayOneShot(Borrow(clip));
}

void GravityGun::ShowBeam(bool shown) {
  if (engine::GameObject* effect = _effect.Get()) effect->SetActive(shown);
  if (BezierLine* ray = _ray.Get()) shown ? ray->Activate() : ray->Deactivate();
}

void GravityGun::Shot() {
  engine::Transform* muzzle = _shotPosition.Get();
  if (!muzzle) return;  // nowhere to shoot from
  Shot(muzzle->position(), muzzle->forward());
}

void GravityGun::Shot(const engine::Vector3& position, const engine::Vector3& direction) {
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(position, direction, hit, _firearmParameters.ShotDistance, _rayLayerMask) && hit.collider) {
    if (engine::Rigidbody* body = hit.collider->attachedRigidbody())
      Catch(body, hit.point);
    else
      PlayOnce(_missClip.get());
    if (engine::ParticleSystem* end = _shotEndParticle.Get()) {
      end->transform().SetPosition(hit.point);
      end->Play();
    }
  } else {
    PlayOnce(_missClip.get());
  }
  // This tests what is being carried, not what the ray just hit, so a miss during a carry runs it
  // again for the body already held.
  if (engine::Rigidbody* carried = _currentCatchedObject.Get()) {
    auto* entity = carried->gameObject().GetComponentInParent<InteractableObject>();
    auto* character = entity ? entity->GetInteractive<RagdollCharacterController>() : nullptr;
    if (character) {
      engine::Transform* root = character->AnimatorRoot();
      if (root && root->lossyScale().x > kGiantScale) return;  // giants are carried, not knocked down
      engine::log::Info("CHARATER FOUND");
      _currentCatchedCharacter = character;
      character->LoseBalanceImmediatly(false);
      character->ChangeCanStandUp(false);
    }
  }
  if (engine::ParticleSystem* particle = _shotParticle.Get()) particle->Play();
}

void GravityGun::Catch(engine::Rigidbody* body, const engine::Vector3& point) {
  // A different body ends the old carry first, so the former entity loses its highlight and its
  // character may stand up again. Hitting the same body only renews the grip point and distance.
  if (body != _currentCatchedObject.Get()) LetGo();
  _currentCatchedObject = body;
  // The body handle reads null both when nothing was caught and when the caught body was
  // destroyed; this flag lets Tick tell the two apart.
  _carrying = true;
  if (engine::AudioSource* source = _gunSource.Get()) {
    PlayOnce(_catchClip.get());
    source->Play();
  }
  _currentCatchLocalOffcet = body->transform().InverseTransformPoint(point);
  engine::Transform* muzzle = _shotPosition.Get();
  catchDistance = muzzle ? glm::length(body->worldCenterOfMass() - muzzle->position()) : 0;
  ShowBeam(true);
  auto* entity = body->gameObject().GetComponentInParent<InteractableObject>();
  // A re-catch of the same body keeps its one highlight.
  if (entity && (entity != _currentCatchedInteractableObject.Get() || !_overlaid)) {
    _currentCatchedInteractableObject = entity;
    ApplyOverlay(*entity, _rayMaterial.get());
    _overlaid = true;
  }
}

void GravityGun::LetGo() {
  _currentCatchedObject = {};
  _carrying = false;
  if (RagdollCharacterController* character = _currentCatchedCharacter.Get()) character->ChangeCanStandUp(true);
  _currentCatchedCharacter = {};
  if (InteractableObject* entity = _currentCatchedInteractableObject.Get()) RemoveOverlay(*entity, _rayMaterial.get());
  // The entity handle stays set, so this flag is what makes Catch lay the highlight again on the
  // same entity.
  _overlaid = false;
}

void GravityGun::StopShooting() {
  if (_currentCatchedObject.Get()) {
    _currentCatchedObject = {};
    if (engine::AudioSource* source = _gunSource.Get()) {
      source->Stop();
      PlayOnce(_stopClip.get());
    }
  }
  LetGo();
  // Cleared so that a FixedTick that comes before the first Tick of the next carry does not apply
  // the old velocity.
  desiredVelocity = engine::Vector3(0);
  ShowBeam(false);
}

void GravityGun::Tick() {
  engine::Rigidbody* body = _currentCatchedObject.Get();
  if (!body) {
    if (_carrying) StopShooting();  // what was carried has been destroyed
    return;
  }
  engine::Transform* muzzle = _shotPosition.Get();
  if (!muzzle) return;
  const engine::Vector3 muzzleAt = muzzle->position();
  const engine::Vector3 forward = muzzle->forward();
  const engine::Vector3 caught = body->transform().TransformPoint(_currentCatchLocalOffcet);
  const engine::Vector3 bodyAt = body->position();
  // Adding the offset from grip point to body brings the grip point, not the body's origin, to the
  // carrying distance. With the muzzle at 0, distance 5, the body at 4 and the grip at 3 along
  // forward, the target is 6, which puts the grip at 5.
  const engine::Vector3 target = muzzleAt + forward * catchDistance + (bodyAt - caught);
  const engine::Vector3 toTarget = target - bodyAt;
  // Speed grows with the remaining offset, so the body slows as it nears the target: an offset of
  // 2 gives 2 times speed.
  desiredVelocity = glm::length(toTarget) < 0.00001f ? engine::Vector3(0) : toTarget * speed;
  // For a grip 3 away, the inner points lie 1.5 and 2 along the muzzle's forward line. The end
  // sits on the grip itself, so the beam bends when the body lags behind the aim.
  const float d = glm::length(caught - muzzleAt);
  Place(_rayStart.Get(), muzzleAt);
  Place(_rayNear.Get(), muzzleAt + forward * (d * 0.5f));
  Place(_rayMiddle.Get(), muzzleAt + forward * (d / 1.5f));
  Place(_rayEnd.Get(), caught);
}

void GravityGun::FixedTick() {
  // Overwrites the body's velocity at each step, reusing the last Tick's value when several steps
  // fall between two Ticks.
  if (engine::Rigidbody* body = _currentCatchedObject.Get()) body->SetVelocity(desiredVelocity);
}

void GravityGun::Pin() {
  if (engine::Rigidbody* body = _currentCatchedObject.Get()) body->SetIsKinematic(true);
}

// Reaches only the body still held, so a pinned body has to be unpinned before it is let go.
void GravityGun::Unpin() {
  if (engine::Rigidbody* body = _currentCatchedObject.Get()) body->SetIsKinematic(false);
}

ENGINE_REGISTER_TYPE(GravityGun, "bonebox.GravityGun", IInteractive<IInteractable>)

}  // namespace bonebox
