/*
 * Runs a slam sequence for each matching animation event. The sequence releases the grabbed
 * object, waits for the end of the frame, fills an AreaBlow from the settings and strikes, then
 * plays the effect and the sound.
 */
#include "game/combat/melee/GorillaAttack.h"

#include <memory>

#include "engine/physics/Physics.h"
#include "engine/serialization/Registration.h"
#include "game/combat/melee/AreaBlow.h"

namespace bonebox {

void GorillaAttack::OnEnable() {
  // Dropping the earlier subscription first means a repeated enable cannot make one event slam
  // twice; with nothing recorded the call does nothing.
  OnDisable();
  if (IAnimatorEventsProvider* provider = _animatorEventsProvider.Get()) {
    _subscribedTo = provider;
    _token = provider->AnimatorEvent.Subscribe([this](const engine::AnimationEvent& e) { React(e.text()); });
  }
}

void GorillaAttack::OnDisable() {
  if (IAnimatorEventsProvider* provider = _subscribedTo.Get()) provider->AnimatorEvent.Unsubscribe(_token);
  _subscribedTo = {};
}

void GorillaAttack::React(std::string_view event) {
  if (event == GORILLA_ATTACK_EVENT_ID) StartSequence(Slam());
}

// What the hand held is let go first, so the slam never throws the gorilla's own prop; the blow
// waits for the end of the frame, when the released body is free.
engine::Sequence GorillaAttack::Slam() {
  if (IGrabber* grabber = _grabber.Get()) grabber->Ungrab();
  co_await engine::EndOfFrame();
  // The hand is read after the wait, so the blow is centred where the hand is by then. Without a
  // hand the slam ends here, with no blow, dust or sound.
  engine::Transform* hand = _hand.Get();
  if (!hand) co_return;
  AreaBlow blow;
  blow.LogPrefix = "[GORILLA]";
  blow.Centre = hand->position();
  blow.CastRadius = _castRadius;
  blow.CastLayers = _castLayer;
  blow.Ignore = _ignoreColliders.Get();
  blow.ExplosionRadius = _explosionRadius;
  blow.UpwardsModifier = _upwardsModifier;
  blow.Force = _hitForce.get();
  blow.TearDistance = kTearDistance;
  blow.Strike();
  if (engine::ParticleSystem* effect = _hitEffect.Get()) {
    engine::RaycastHit floor;
    // The ray reaches 5 units down: a hand 1.2 above the floor puts the dust on the floor, one 6
    // above it leaves the dust at the hand.
    const bool onFloor = engine::Physics::Raycast(blow.Centre, engine::Vector3(0, -1, 0), floor, kFloorReach, _floorLayer);
    effect->transform().SetPosition(onFloor ? floor.point : blow.Centre);
    effect->Stop();
    effect->Play();
  }
  if (engine::AudioSource* source = _source.Get(); source && _attackClip)
    source->PlayOneShot(std::shared_ptr<engine::AudioClip>(_attackClip.get(), [](engine::AudioClip*) {}));
}

ENGINE_REGISTER_COMPONENT(GorillaAttack, "bonebox.GorillaAttack")

}  // namespace bonebox
