/*
 * Ties a balloon to a body with a limited joint and swaps its lift between a tied and a free
 * value. AttachTo builds the joint, shows the rope and may relax a character's puppet; Detach
 * undoes this and also serves Dispose, StopInteract and a lost body. Once tied, Tick checks the
 * tie, then the height, then redraws the rope. `_tied`, the joint handle and the recorded puppet
 * state have to change together.
 */
#include "game/entities/props/Balloon.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/platform/Log.h"
#include "engine/puppet/PuppetMaster.h"
#include "engine/serialization/Registration.h"
#include "game/characters/HealthContainer.h"
#include "game/characters/RagdollCharacterController.h"
#include "game/entities/interactive/InteractableObject.h"
#include "game/entities/props/BodySetters.h"

namespace bonebox {

void Balloon::Init(IInteractable* interactable) {
  PlainInteractive::Init(interactable);
  if (HealthContainer* health = _healthContainer.Get()) {
    // Dropping the old token first keeps a second Init from leaving two subscriptions, so the end
    // of health pops the balloon once.
    health->OnHealthEnded.Unsubscribe(_healthEnded);
    _healthEnded = health->OnHealthEnded.Subscribe([this](HealthContainer*, float) { Pop(); });
  }
  PlayOnce(_inflateClip);
  if (_randomMaterials.empty()) {
    engine::log::Warning("Ballon has no materials to pick from; it keeps its template's look");
    return;
  }
  // The upper bound is excluded, so three materials give 0, 1 or 2; an empty list has no valid
  // index and returned above. One pick serves all renderers, so the parts match.
  const int pick = engine::GlobalRandom().Range(0, static_cast<int>(_randomMaterials.size()));
  if (MeshRenderersContainer* renderers = _meshRenderersContainer.Get())
    for (const auto& renderer : renderers->Renderers())
      if (renderer) renderer->SetSharedMaterial(_randomMaterials[static_cast<size_t>(pick)].get());
}

void Balloon::Dispose() {
  Detach();
  if (HealthContainer* health = _healthContainer.Get()) health->OnHealthEnded.Unsubscribe(_healthEnded);
  _healthEnded = {};
}

void Balloon::PlayOnce(const engine::AssetRef<engine::AudioClip>& clip) {
  engine::AudioSource* source = _balloonSource.Get();
  // The deleter does nothing because the clip stays owned by its asset reference; a normal shared
  // pointer would delete it when the last copy went.
  if (source && clip) source->PlayOneShot(std::shared_ptr<engine::AudioClip>(clip.get(), [](engine::AudioClip*) {}));
}

void Balloon::SetLift(float up) {
  if (ConstantForce* helium = _heliumForce.Get()) helium->SetForce({0, up, 0});
}

void Balloon::AttachTo(engine::Rigidbody* body) {
  engine::Rigidbody* self = _selfRigidbody.Get();
  if (!body || !self || body == self) return;
  // A second tie replaces the first, so the old joint never stays behind.
  if (IsAttached()) Detach();
  engine::log::Info("Ballon attached to " + body->gameObject().name());
  _attachetBody = body;
  auto* joint = self->gameObject().AddComponent<engine::ConfigurableJoint>();
  joint->SetConnectedBody(body);
  if (const ConfigurableJointParameters* parameters = _attachParameters.get()) parameters->ApplyParametersToJoint(*joint);
  // A rope: the length is limited whatever the parameters say about the motions.
  joint->SetXMotion(engine::ConfigurableJointMotion::Limited);
  joint->SetYMotion(engine::ConfigurableJointMotion::Limited);
  joint->SetZMotion(engine::ConfigurableJointMotion::Limited);
  engine::SoftJointLimit limit;
  // With the default range of 1 to 2, a draw of 1.4 lets the balloon drift 1.4 from its anchor
  // before the joint holds it.
  limit.limit = engine::GlobalRandom().Range(_randomLength.x, _randomLength.y);
  limit.bounciness = 0;
  limit.contactDistance = 0;
  joint->SetLinearLimit(limit);
  _attachJoint = joint;
  _tied = true;
  SetLift(_forceWhenAttach);
  if (engine::LineRenderer* rope = _ropeRenderer.Get()) rope->SetEnabled(true);
  PlayOnce(_snapClip);
  RelaxCharacterOf(*body);
}

void Balloon::RelaxCharacterOf(engine::Rigidbody& body) {
  auto* entity = body.GetComponentInParent<InteractableObject>();
  auto* character = entity ? entity->GetInteractive<RagdollCharacterController>() : nullptr;
  if (!character) return;
  engine::Transform* animatorRoot = character->AnimatorRoot();
  engine::PuppetMaster* puppet = character->PuppetRig();
  if (puppet && animatorRoot && animatorRoot->lossyScale().x < kTitanScale) {
    // Recorded before the two setters run, or Detach would put back the relaxed values. With a pin
    // weight of 1 and a relax value of 0.4 the puppet drops to 0.6, and Detach writes 1 again.
    _relaxed = RelaxedPuppet{engine::Handle<engine::PuppetMaster>(puppet), puppet->normalMode(), puppet->pinWeight()};
    puppet->SetNormalMode(engine::PuppetNormalMode::AlwaysActive);
    puppet->SetPinWeight(puppet->pinWeight() - _characterRagdollRelaxValue);
  }
  // Raised for titans and characters without a puppet too, since only the relaxing depends on the
  // test above.
  AttachedToCharacter.Raise();
}

void Balloon::Detach() {
  // May run when nothing is tied: the joint is then skipped, and an empty `_relaxed` leaves the
  // puppet alone.
  if (engine::ConfigurableJoint* joint = _attachJoint.Get()) engine::Engine::Current().Destroy(joint);
  _attachJoint = nullptr;
  _tied = false;
  if (engine::LineRenderer* rope = _ropeRenderer.Get()) rope->SetEnabled(false);
  SetLift(_forceWhenFree);
  if (_relaxed) {
    if (engine::PuppetMaster* puppet = _relaxed->puppet.Get()) {
      puppet->SetNormalMode(_relaxed->normalMode);
      puppet->SetPinWeight(_relaxed->pinWeight);
    }
    _relaxed.reset();
  }
}

void Balloon::Tick() {
  if (!_tied) return;
  engine::ConfigurableJoint* joint = _attachJoint.Get();
  engine::Rigidbody* tied = _attachetBody.Get();
  if (!joint || !tied || tied->IsBeingDestroyed() || !tied->detectCollisions()) {
    Detach();
    return;
  }
  engine::Rigidbody* self = _selfRigidbody.Get();
  if (!self) return;
  if (self->position().y > _destroyHeight) {
    engine::log::Info("Ballon destroyed by heigth");
    if (IInteractable* entity = Interactable()) entity->Destroy();
    return;
  }
  if (engine::LineRenderer* rope = _ropeRenderer.Get(); rope && rope->enabled()) {
    rope->SetPositionCount(2);
    rope->SetPosition(0, self->position());
    // The connected anchor is in the tied body's own space, so the rope's end follows that body as
    // it turns.
    rope->SetPosition(1, tied->transform().TransformPoint(joint->connectedAnchor()));
  }
}

void Balloon::Pop() {
  engine::log::Info("Ballon health ended");
  if (IInteractable* entity = Interactable()) entity->Destroy();
}

ENGINE_REGISTER_TYPE(Balloon, "bonebox.Balloon", IInteractive<IInteractable>)

}  // namespace bonebox
