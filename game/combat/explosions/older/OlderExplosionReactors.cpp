/*
 * Carries out what the older reactors do when an explosion goes off. Init subscribes a reactor to
 * the explodeable's Exploded event, each raise lands in the virtual ExplodedReact, and Dispose
 * ends the link. Reactors that work on contacts either walk data.ExplosionContacts themselves or
 * hand it to the shared functions in explosionrules. They share no member state with one another.
 * A missing asset, source or component makes a reaction skip that piece of work instead of
 * failing.
 */
#include "game/combat/explosions/older/OlderExplosionReactors.h"

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Sequence.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/characters/RagdollCharacterController.h"
#include "game/characters/relax/RelaxContracts.h"
#include "game/combat/explosions/ExplosionRules.h"

namespace bonebox::explodeable {

// Dispose has to come before _explodeable is overwritten, since it unsubscribes from the
// explodeable stored there. A null argument leaves the reactor detached. The handler captures a
// raw this, so the subscription must end while the reactor still exists.
void ExplosionReactor::Init(IExplodeable* explodeable) {
  Dispose();  // never subscribed twice
  _explodeable = explodeable;
  if (_explodeable) _token = _explodeable->Exploded.Subscribe([this](const ExplosionData& data) { ExplodedReact(data); });
}

// Clearing the token makes a second call do nothing; _explodeable itself keeps its value.
void ExplosionReactor::Dispose() {
  if (_explodeable && _token) _explodeable->Exploded.Unsubscribe(_token);
  _token = {};
}

void ExplodeAudioPlayer::ExplodedReact(const ExplosionData& data) {
  engine::AudioSource* source = _audioSource.Get();
  engine::AudioClip* clip = _audioClip.get();
  if (!source || !clip) return;
  // Moved before the clip starts, so the sound begins at the explosion and not where the source
  // last stood.
  source->transform().SetPosition(data.ExplosionPosition);
  // Clips from the asset store live for the run: the source only borrows it.
  source->PlayOneShot(std::shared_ptr<engine::AudioClip>(clip, [](engine::AudioClip*) {}));
}

void ExplodeDamageDealer::ExplodedReact(const ExplosionData& data) {
  // Without a preset no contact is looked at; the distance limit travels with the contacts, to be
  // applied in DamageEachCollider.
  if (_damageParameters)
    explosionrules::DamageEachCollider(data.ExplosionContacts, _damageDistance, _damageParameters->DamageCount());
}

void ExplodeDeactiveObjects::ExplodedReact(const ExplosionData&) {
  for (const auto& handle : _deactivateObjects)
    if (engine::GameObject* object = handle.Get()) object->SetActive(false);
}

void ExplodeDecalPainter::ExplodedReact(const ExplosionData& data) {
  // Lives for one explosion only: a character with several colliders in range turns up once per
  // contact, while a later explosion starts with an empty list.
  std::vector<RagdollCharacterController*> hidden;
  for (const ExplosionContact& contact : data.ExplosionContacts) {
    // With _paintDistance 3, a contact at 2.9 passes and one at 3 does not. Because the comparison
    // is negated, a NaN distance is skipped as well.
    if (!contact.Collider || !(contact.DistanceToExplosionCenter < _paintDistance)) continue;
    auto* character = contact.Collider->gameObject().GetComponentInParent<RagdollCharacterController>();
    if (!character || std::find(hidden.begin(), hidden.end(), character) != hidden.end()) continue;
    // Noted before the appearance is looked up, so a character without one is not tried again for
    // its other contacts.
    hidden.push_back(character);
    if (CharacterAppearance* appearance = character->GetCharacterAppearance()) appearance->Hide();
  }
}

void ExplodeDeformer::ExplodedReact(const ExplosionData& data) {
  const DeformParameters* parameters = _deformParameters.get();
  if (!parameters) return;
  // Bodies are not remembered here: three contacts on one body give three dents, each at its own
  // contact point.
  for (const ExplosionContact& contact : data.ExplosionContacts) {
    if (!contact.Rigidbody) continue;
    if (IDeformable* deformable = contact.Rigidbody->gameObject().GetComponent<IDeformable>())
      deformable->Deform(DeformingData(parameters->DeformForce(), parameters->DeformRadius(), parameters->DeformNoiseScale(),
                                       contact.ContactPosition, -contact.ContactNormal));
  }
}

void ExplodeRagdollRelaxer::ExplodedReact(const ExplosionData& data) {
  for (const ExplosionContact& contact : data.ExplosionContacts) {
    if (!contact.Rigidbody) continue;
    // Asked once per contact, so a body touched through two colliders gets the same request twice.
    if (IRelaxable* relaxable = contact.Rigidbody->gameObject().GetComponent<IRelaxable>()) relaxable->Relax(RelaxInfo(0));
  }
}

void ExplodeEffectPlayer::ExplodedReact(const ExplosionData& data) {
  // Any type other than Land picks the air effect.
  const auto& effect = data.ExplodePositionType == ExplodePositionType::Land ? _landEffect : _airEffect;
  if (engine::ParticleSystem* system = effect.Get()) system->Play();
}

void ExplodeForceApplyer::ExplodedReact(const ExplosionData& data) {
  if (_addForceParameters)
    explosionrules::PushEachBodyOnce(data.ExplosionContacts, data.ExplosionPosition, data.ExplosionRadius, _layerMask,
                                     *_addForceParameters.get());
}

void ExplodeLimbDetacher::ExplodedReact(const ExplosionData& data) {
  explosionrules::TearOffWithin(data.ExplosionContacts, _detachDistance);
}

// Runs as a sequence, so ExplodedReact returns at once and the object stays for _destroyAfter
// seconds. Destroy then takes the whole game object, other components on it included.
engine::Sequence ExplodeSelfDestroyer::DestroyLater() {
  co_await engine::WaitForSeconds(_destroyAfter);
  engine::Engine::Current().Destroy(&gameObject());
}

void ExplodeSelfDestroyer::ExplodedReact(const ExplosionData&) { StartSequence(DestroyLater()); }

void DebugLogExplodeInfo::ExplodedReact(const ExplosionData& data) {
  engine::log::Info(std::string(" Explode type: ") + (data.ExplodePositionType == ExplodePositionType::Land ? "Land" : "Air"));
  for (const ExplosionContact& contact : data.ExplosionContacts)
    engine::log::Info("Exploded rigidbody: " + (contact.Rigidbody ? contact.Rigidbody->gameObject().name() : std::string("null")));
}

// The registered string is separate from the label that Name() returns: ExplodeDamageDealer is
// registered under its class path but labelled "DEAL DAMAGE".
ENGINE_REGISTER_COMPONENT(ExplodeAudioPlayer, "bonebox.explodeable.ExplodeAudioPlayer")
ENGINE_REGISTER_COMPONENT(ExplodeBuildingDestructor, "bonebox.explodeable.ExplodeBuildingDestructor")
ENGINE_REGISTER_COMPONENT(ExplodeDamageDealer, "bonebox.explodeable.ExplodeDamageDealer")
ENGINE_REGISTER_COMPONENT(ExplodeDeactiveObjects, "bonebox.explodeable.ExplodeDeactiveObjects")
ENGINE_REGISTER_COMPONENT(ExplodeDecalPainter, "bonebox.explodeable.ExplodeDecalPainter")
ENGINE_REGISTER_COMPONENT(ExplodeDeformer, "bonebox.explodeable.ExplodeDeformer")
ENGINE_REGISTER_COMPONENT(ExplodeRagdollRelaxer, "bonebox.explodeable.ExplodeRagdollRelaxer")
ENGINE_REGISTER_COMPONENT(ExplodeEffectPlayer, "bonebox.explodeable.ExplodeEffectPlayer")
ENGINE_REGISTER_COMPONENT(ExplodeForceApplyer, "bonebox.explodeable.ExplodeForceApplyer")
ENGINE_REGISTER_COMPONENT(ExplodeLimbDetacher, "bonebox.explodeable.ExplodeLimbDetacher")
ENGINE_REGISTER_COMPONENT(ExplodeSelfDestroyer, "bonebox.explodeable.ExplodeSelfDestroyer")
ENGINE_REGISTER_COMPONENT(DebugLogExplodeInfo, "bonebox.explodeable.DebugLogExplodeInfo")

}  // namespace bonebox::explodeable
