/*
 * Answers each applied dent with at most one clip. The force length and the contact kind choose
 * the clip list, and a timed pause then blocks further sounds.
 */
#include "game/vehicles/deformation/DeformationAudio.h"

#include <glm/geometric.hpp>

#include "engine/serialization/Registration.h"
#include "game/vehicles/VehicleSounds.h"
#include "game/vehicles/deformation/CrashDeformation.h"

namespace bonebox {

void DeformationAudio::OnEnable() {
  if (CrashDeformation* deformer = _vehicleDeformer.Get())
    _token = deformer->OnDamageAction.Subscribe([this](const DamageData& data) { OnDamage(data); });
}

void DeformationAudio::OnDisable() {
  // The token from OnEnable ends the subscription, whose callback holds a bare pointer to this
  // component.
  if (CrashDeformation* deformer = _vehicleDeformer.Get()) deformer->OnDamageAction.Unsubscribe(_token);
  _token = {};
}

void DeformationAudio::PlayOneOf(const Clips& clips) {
  // An empty list is silent, and the draw below needs at least one clip.
  if (clips.empty()) return;
  PlayClipOnce(_crashSource.Get(), clips[static_cast<size_t>(_random.Range(0, static_cast<int>(clips.size())))].get());
}

void DeformationAudio::OnDamage(const DamageData& data) {
  const float m = glm::length(data.DamageForce);
  // A continuing contact must pass both limits: with the defaults a force of 3 sounds for a crash
  // but not for a squeeze.
  if (m < _minDamageMagnitude || (data.FromStayCollision && m < _minCollisionStayDamageMagnitude) || !_readyToPlay) return;
  if (engine::AudioSource* source = _crashSource.Get()) source->pitch = _random.Range(_pitchRange.x, _pitchRange.y);
  if (data.FromStayCollision) PlayOneOf(_squeezeDamageClips);
  else if (m < _mediumCollisionDamageMagnitude) PlayOneOf(_collisionDamageClips);
  else if (m > _mediumCollisionDamageMagnitude && m < _strongCollisionDamageMagnitude) PlayOneOf(_mediumCollisionDamageClips);
  else if (m > _strongCollisionDamageMagnitude) PlayOneOf(_strongCollisionDamageClips);
  // Dents arriving during the pause are dropped, not saved for later.
  StartSequence(Pause());
}

engine::Sequence DeformationAudio::Pause() {
  _readyToPlay = false;
  co_await engine::WaitForSeconds(_random.Range(_delayRange.x, _delayRange.y));
  _readyToPlay = true;
}

ENGINE_REGISTER_COMPONENT(DeformationAudio, "bonebox.DeformationAudio")

}  // namespace bonebox
