/*
 * Waits for the stomp event of the animator and answers it with one area blow, then dust and
 * sound. OnEnable subscribes, React filters the event text, and Stomp copies the settings into a
 * fresh AreaBlow.
 */
#include "game/combat/melee/StompAttack.h"

#include <memory>

#include "engine/serialization/Registration.h"
#include "game/combat/melee/AreaBlow.h"

namespace bonebox {

void StompAttack::OnEnable() {
  // Drops an earlier subscription first, so enabling twice does not make one event stomp twice.
  OnDisable();
  if (IAnimatorEventsProvider* provider = _animatorEventsProvider.Get()) {
    _subscribedTo = provider;
    _token = provider->AnimatorEvent.Subscribe([this](const engine::AnimationEvent& e) { React(e.text()); });
  }
}

void StompAttack::OnDisable() {
  if (IAnimatorEventsProvider* provider = _subscribedTo.Get()) provider->AnimatorEvent.Unsubscribe(_token);
  _subscribedTo = {};
}

void StompAttack::React(std::string_view event) {
  if (event == STOMP_EVENT_ID) Stomp();
}

void StompAttack::Stomp() {
  engine::Transform* foot = _foot.Get();
  // Without a foot there is no centre, so the blow, dust and sound are all skipped.
  if (!foot) return;
  AreaBlow blow;
  blow.LogPrefix = "[STOMP]";
  blow.Centre = foot->position();
  blow.CastRadius = _castRadius;
  blow.CastLayers = _castLayer;
  blow.Ignore = _ignoreColliders.Get();
  blow.ExplosionRadius = _explosionRadius;
  blow.UpwardsModifier = _upwardsModifier;
  blow.Force = _stompForce.get();
  blow.TearDistance = kTearDistance;
  blow.Strike();
  if (engine::ParticleSystem* effect = _stompEffect.Get()) {
    effect->transform().SetPosition(blow.Centre);
    effect->Stop();
    effect->Play();
  }
  // The empty deleter keeps the shared pointer from freeing the clip, which it only borrows from
  // _attackClip.
  if (engine::AudioSource* source = _source.Get(); source && _attackClip)
    source->PlayOneShot(std::shared_ptr<engine::AudioClip>(_attackClip.get(), [](engine::AudioClip*) {}));
}

ENGINE_REGISTER_COMPONENT(StompAttack, "bonebox.StompAttack")

}  // namespace bonebox
