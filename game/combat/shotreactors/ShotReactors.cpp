/*
 * Turns a gun's shot into pushes, hits, decals, damage, detached parts, projectiles, effects and
 * sounds, with one ShotReactor subclass for each consequence. The base class subscribes in Init,
 * and every shot then reaches ReactOnShot, where no reactor reads another's result. Those that
 * need a component on the target look on the collider's own object or on that of its rigidbody,
 * and return early when it is missing. Those that act at the gun use at most the shot's starting
 * position and direction. The registrations at the end tie each class to a string name.
 */
#include "game/combat/shotreactors/ShotReactors.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/puppet/MuscleCollisionBroadcaster.h"
#include "engine/puppet/PuppetMaster.h"
#include "engine/math/VectorMath.h"
#include "engine/serialization/Registration.h"
#include "game/characters/RagdollCharacterController.h"
#include "game/combat/bodyparts/HumanBodyPart.h"
#include "game/effects/core/InteractionData.h"
#include "game/effects/interactions/ThudraAudioPool.h"
#include "game/effects/interactions/ThudraParticlePool.h"
#include "game/effects/triggers/ThudraRaycastTrigger.h"
#include "game/entities/interactive/IInteractable.h"
#include "game/entities/interactive/InteractableObject.h"

namespace bonebox {
namespace {

// Null both for a miss and for a collider with no rigidbody, so callers that test the body need no
// separate test of the collider.
engine::Rigidbody* BodyOf(const ShotData& shot) { return shot.ShotCollider ? shot.ShotCollider->attachedRigidbody() : nullptr; }

// The root of the entity that owns the gun, when the gun is an entity's interactive.
engine::Transform* SenderRoot(IShootable* shootable) {
  // Asks the same object at run time for its interactive side; the result is null when it has none
  // or when the shootable itself is null.
  auto* interactive = dynamic_cast<IInteractive<IInteractable>*>(shootable);
  IInteractable* entity = interactive ? interactive->Interactable() : nullptr;
  return entity ? entity->Root() : nullptr;
}

// Clips from the asset store live for the run: sources only borrow them.
std::shared_ptr<engine::AudioClip> Borrow(engine::AudioClip* clip) {
  return clip ? std::shared_ptr<engine::AudioClip>(clip, [](engine::AudioClip*) {}) : nullptr;
}

}  // namespace

void ApplyForceAfterShot::ReactOnShot(const ShotData& shot) {
  engine::Rigidbody* body = BodyOf(shot);
  if (!body || !_hitForce) return;
  // The layer is that of the collider's object, not the body's. Layer 3 is tested as bit 8, and
  // the default mask of -1 has all bits set, so it lets every layer through.
  if ((_applyForceMask & (1 << shot.ShotCollider->gameObject().layer())) == 0) return;
  // The normal points out of the surface, so its negative pushes inwards: a normal of (0, 0, -1)
  // and a force of 50 give (0, 0, 50).
  body->AddForce(-shot.ShotNormal * _hitForce->Force(), _hitForce->ForceMode());
}

void ApplyHitAfterShot::ReactOnShot(const ShotData& shot) {
  engine::Rigidbody* body = BodyOf(shot);
  if (!body) return;
  // The receiver is sought on the body's object, which may be a parent of the object that holds
  // the collider.
  auto* receiver = body->gameObject().GetComponent<hits::IHittable>();
  if (receiver) receiver->Hit(hits::HitData(_hitForce, shot.ShotPoint, shot.ShotNormal));
}

void CreateProjectileAfterShot::ReactOnShot(const ShotData& shot) {
  const engine::Template* source = _projectileTemplate.get();
  if (!source) return;
  engine::InstantiateOptions options;
  options.position = shot.InitialPosition;
  options.rotation = engine::math::LookRotation(shot.Direction);
  engine::GameObject* projectile = engine::Instantiate(*source, options);
  if (!projectile) return;
  auto* entity = projectile->GetComponent<InteractableObject>();
  auto* interactive = dynamic_cast<IInteractive<IInteractable>*>(_shootable);
  IInteractable* gun = interactive ? interactive->Interactable() : nullptr;
  auto* gunEntity = dynamic_cast<InteractableObject*>(gun);
  // Collisions with the gun's entity are ruled out before the projectile is activated below. If
  // either side is not an InteractableObject this step is skipped, and the projectile is still
  // launched.
  if (entity && gunEntity) entity->IgnoreOtherInteractable(*gunEntity);
  projectile->SetActive(true);
}

// Adds an entry and never replaces one, so a second call with the same type makes each shot send
// two requests for that material.
void PaintDecalAfterShot::SetDecals(PaintMaterialType type, std::vector<engine::PaintDecal*> decals) {
  std::vector<engine::AssetRef<engine::PaintDecal>> refs;
  for (engine::PaintDecal* decal : decals) refs.emplace_back(decal, "");
  _decalsByMaterial.emplace_back(type, std::move(refs));
}

void PaintDecalAfterShot::ReactOnShot(const ShotData& shot) {
  engine::Rigidbody* body = BodyOf(shot);
  if (!body) return;
  auto* paintable = body->gameObject().GetComponent<IPaintable>();
  if (!paintable) return;
  // Each request gets its own freshly built pointer list, which is moved into it. An entry without
  // decals still sends a request, and the negated normal points into the surface.
  for (const auto& [type, refs] : _decalsByMaterial) {
    std::vector<engine::PaintDecal*> decals;
    decals.reserve(refs.size());
    for (const auto& ref : refs) decals.push_back(ref.get());
    paintable->Paint(PaintData(type, std::move(decals), shot.ShotPoint, -shot.ShotNormal));
  }
}

void DealDamageAfterShot::ReactOnShot(const ShotData& shot) {
  if (!shot.ShotCollider || !_damageParameters) return;
  // No rigidbody is needed here, unlike in the reactors that go through BodyOf, so a static
  // collider can take damage too. The sender is null when the gun belongs to no entity.
  IDamageable* damageable = shot.ShotCollider->gameObject().GetComponent<IDamageable>();
  if (!damageable) return;
  damageable->TakeDamage(Damage(_damageParameters->DamageCount(), SenderRoot(shot.Shootable), shot.ShotCollider,
                                _damageParameters->DamageType(), {}, shot.ShotPoint, shot.ShotNormal));
}

void DetachAfterShot::ReactOnShot(const ShotData& shot) {
  engine::Rigidbody* body = BodyOf(shot);
  if (!body) return;
  HumanBodyPart* part = body->gameObject().GetComponent<HumanBodyPart>();
  if (!part || part->BodyPartType() == BodyPart::Pelvis) return;
  part->Detach(_detachType);
}

void PlayEffectAfterShot::ReactOnShot(const ShotData&) {
  // A handle that no longer resolves is skipped, and the remaining systems still play.
  for (const auto& handle : _particleSystems)
    if (engine::ParticleSystem* system = handle.Get()) system->Play();
}

void PlayHitEffectAfterShot::ReactOnShot(const ShotData& shot) {
  if (!shot.ShotCollider) return;
  InteractionData data;
  data.InteractionType = InteractionData::InteractionTypeCollision;
  // A ray has no speed of its own, so one is derived from the direction: (0, 0, 1) becomes (0, 0,
  // 100).
  data.Velocity = shot.Direction * kVelocityScale;
  data.TagMask = _bulletTag.GetTagMask();
  data.CompositionValue = 1;
  data.PriorityOverride = kPriorityOverride;
  data.ThisObject = _shotObject.Get();
  ThudraRaycastTrigger::Trigger(data, shot.RayHit, false);
}

void PlayMuzzleFlashAfterShot::Init(IShootable* reactSource) {
  ShotReactor::Init(reactSource);
  _particleRequest.ParticlesTemplate = _muzzleEffect;
  // Cleared first so that a repeated Init without a source or clip does not keep the earlier
  // request; a null request means a flash without sound.
  _audioRequest.reset();
  if (_muzzleAudioSource && _muzzleClip) {
    _audioRequest = std::make_unique<AudioInteractionResult>();
    _audioRequest->AudioSourceTemplate = _muzzleAudioSource;
    _audioRequest->AudioClip = Borrow(_muzzleClip.get());
    _audioRequest->Volume = 1;
    _audioRequest->Pitch = 1;
  }
}

void PlayMuzzleFlashAfterShot::ReactOnShot(const ShotData& shot) {
  ThudraParticlePool::EmitParticles(_particleRequest, shot.InitialPosition, shot.Direction, 0);
  if (_audioRequest) ThudraAudioPool::PlayAudio(*_audioRequest, shot.InitialPosition, 0);
}

// Replaces both the single clip and the whole list, so clips from an earlier call do not remain.
void PlaySoundAfterShot::SetClips(engine::AudioClip* single, std::vector<engine::AudioClip*> clips, bool random) {
  _shotClip = engine::AssetRef<engine::AudioClip>(single, "");
  _shotClips.clear();
  for (engine::AudioClip* clip : clips) _shotClips.emplace_back(clip, "");
  _useRandomSounds = random;
}

void PlaySoundAfterShot::ReactOnShot(const ShotData&) {
  engine::AudioSource* source = _audioSource.Get();
  if (!source) return;
  // The single clip is the default, and a random draw may replace it. The draw relies on Range
  // leaving out its upper end: three clips must give 0, 1 or 2.
  engine::AudioClip* clip = _shotClip.get();
  // Random sounds with an empty list fall back to the single clip rather than index nothing.
  if (_useRandomSounds && !_shotClips.empty())
    clip = _shotClips[static_cast<size_t>(_random.Range(0, static_cast<int>(_shotClips.size())))].get();
  // A null entry drawn from the list gives silence; the single clip does not step in for it.
  if (clip) source->PlayOneShot(Borrow(clip));
}

void RelaxAfterShot::ReactOnShot(const ShotData& shot) {
  if (!shot.ShotCollider) return;
  auto* relay = shot.ShotCollider->gameObject().GetComponent<engine::MuscleCollisionBroadcaster>();
  // Only the x scale counts and the limit itself still reacts: 2 is relaxed, 2.5 is ignored.
  if (!relay || relay->transform().lossyScale().x > kGiantScale) return;
  relay->Hit(_unpin, shot.Direction * _force, shot.ShotPoint);
  if (!_knockOut) return;
  // The muscle has already been hit by now, so a missing puppet or controller cancels only the
  // fall.
  engine::PuppetMaster* puppet = relay->puppet();
  auto* character = puppet ? puppet->gameObject().GetComponentInParent<RagdollCharacterController>() : nullptr;
  if (character) character->LoseBalanceByRagdoll();
}

// A reactor that templates may list but that stands for nothing: it loads and does nothing.
class TestAfterShot : public ShotReactor {
 public:
  std::string_view Name() const override { return "TEST"; }
  template <class L>
  static void DeclareFields(L&) {}

 protected:
  void ReactOnShot(const ShotData&) override {}
};

// The registered name is a string apart from the class name, so renaming a class does not by
// itself change the name it is registered under.
ENGINE_REGISTER_TYPE(ApplyForceAfterShot, "bonebox.ApplyForceAfterShot", IReactor<IShootable>)
ENGINE_REGISTER_TYPE(ApplyHitAfterShot, "bonebox.ApplyHitAfterShot", IReactor<IShootable>)
ENGINE_REGISTER_TYPE(CreateProjectileAfterShot, "bonebox.CreateProjectileAfterShot", IReactor<IShootable>)
ENGINE_REGISTER_TYPE(PaintDecalAfterShot, "bonebox.PaintDecalAfterShot", IReactor<IShootable>)
ENGINE_REGISTER_TYPE(DealDamageAfterShot, "bonebox.DealDamageAfterShot", IReactor<IShootable>)
ENGINE_REGISTER_TYPE(DetachAfterShot, "bonebox.DetachAfterShot", IReactor<IShootable>)
ENGINE_REGISTER_TYPE(PlayEffectAfterShot, "bonebox.PlayEffectAfterShot", IReactor<IShootable>)
ENGINE_REGISTER_TYPE(PlayHitEffectAfterShot, "bonebox.PlayHitEffectAfterShot", IReactor<IShootable>)
ENGINE_REGISTER_TYPE(PlayMuzzleFlashAfterShot, "bonebox.PlayMuzzleFlashAfterShot", IReactor<IShootable>)
ENGINE_REGISTER_TYPE(PlaySoundAfterShot, "bonebox.PlaySoundAfterShot", IReactor<IShootable>)
ENGINE_REGISTER_TYPE(RelaxAfterShot, "bonebox.RelaxAfterShot", IReactor<IShootable>)
ENGINE_REGISTER_INERT(TestAfterShot, "bonebox.TestAfterShot", IReactor<IShootable>)

}  // namespace bonebox
