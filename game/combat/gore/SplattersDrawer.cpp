/*
 * Turns a raycast hit near the wound into one interaction for the effects library. A burst of the
 * subscribed particles or a direct call enters PlaceSplats, which picks the surface, and Splat
 * triggers the effect before it raises Splatted. The position is read when placing, so the object
 * must be moved beforehand.
 */
#include "game/combat/gore/SplattersDrawer.h"

#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/serialization/Registration.h"
#include "game/effects/core/InteractionData.h"
#include "game/effects/triggers/ThudraRaycastTrigger.h"

namespace bonebox {

void SplattersDrawer::SetRays(bool raycastForward, ThudraTag forwardTag, int forwardMask, ThudraTag downTag, int downMask) {
  _raycastForward = raycastForward;
  _forwardThudraTag = forwardTag;
  _forwardLayerMask = forwardMask;
  _downThudraTag = downTag;
  _downLayerMask = downMask;
}

void SplattersDrawer::SetParticles(ThudraParticles* particles) {
  Unsubscribe();
  _thudraParticles = particles;
  // A disabled drawer only stores the particles; OnEnable subscribes to them later.
  if (isActiveAndEnabled()) OnEnable();
}

void SplattersDrawer::OnEnable() {
  Unsubscribe();
  if (ThudraParticles* particles = _thudraParticles.Get()) {
    // Remembered apart from _thudraParticles, so the token goes back to the effect that issued it
    // even if that field has changed since.
    _subscribedTo = particles;
    _token = particles->Emmited.Subscribe([this](ThudraParticles&) { PlaceSplats(); });
  }
}

void SplattersDrawer::OnDisable() { Unsubscribe(); }

void SplattersDrawer::Unsubscribe() {
  if (ThudraParticles* particles = _subscribedTo.Get()) particles->Emmited.Unsubscribe(_token);
  _subscribedTo = {};
}

void SplattersDrawer::PlaceSplats() {
  const engine::Vector3 origin = transform().position();
  engine::RaycastHit hit;
  // The ray runs against the forward axis: an object facing +z casts towards -z. A hit returns at
  // once, so one call places at most one splat.
  if (_raycastForward && engine::Physics::Raycast(origin, -transform().forward(), hit, kForwardReach, _forwardLayerMask,
                                                  engine::QueryTriggerInteraction::Ignore))
    return Splat(hit, _forwardThudraTag);
  // Reached when the first ray is off or misses. Down is the world's, however the object is
  // turned.
  if (engine::Physics::Raycast(origin, engine::Vector3(0, -1, 0), hit, kDownReach, _downLayerMask,
                               engine::QueryTriggerInteraction::Ignore))
    Splat(hit, _downThudraTag);
}

void SplattersDrawer::Splat(const engine::RaycastHit& hit, const ThudraTag& tag) {
  InteractionData data;
  data.InteractionType = InteractionData::InteractionTypeCollision;
  data.Velocity = engine::Vector3(kVelocity);
  data.TagMask = tag.GetTagMask();
  data.CompositionValue = 1;
  data.PriorityOverride = kPriorityOverride;
  data.ThisObject = &gameObject();
  ThudraRaycastTrigger::Trigger(data, hit, false);
  Splatted.Raise(hit);
}

ENGINE_REGISTER_COMPONENT(SplattersDrawer, "bonebox.SplattersDrawer")

}  // namespace bonebox
