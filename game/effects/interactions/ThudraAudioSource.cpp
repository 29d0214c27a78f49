/*
 * Drives one engine audio source for a pooled copy. Awake records the source's own volume and
 * pitch, PlayAudio and UpdateAudio scale those base values, and Update hands the copy back once
 * the sound has ended.
 */
#include "game/effects/interactions/ThudraAudioSource.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Log.h"
#include "engine/serialization/Registration.h"
#include "game/effects/interactions/AudioInteractionResult.h"

namespace bonebox {

void ThudraAudioSource::Awake() {
  if (!_audioSource) _audioSource = gameObject().GetComponentInChildren<engine::AudioSource>(true);
  engine::AudioSource* source = _audioSource.Get();
  if (!source) {
    engine::log::Error("[THUDRA] ThudraAudioSource " + gameObject().name() + " has no AudioSource.");
    return;
  }
  // Taken once, before playback overwrites the source. With a base of 0.8 and a result volume of
  // 0.5 the source plays at 0.4; rereading it on each play would give 0.2 the next time.
  baseVolume = source->volume;
  basePitch = source->pitch;
}

void ThudraAudioSource::PlayAudio(const AudioInteractionResult& interactionResult, const engine::Vector3& point) {
  transform().SetPosition(point);
  engine::AudioSource* source = _audioSource.Get();
  if (!source) return;
  source->loop = interactionResult.LoopAudio;
  source->clip = interactionResult.AudioClip;
  source->volume = interactionResult.Volume * baseVolume;
  source->pitch = interactionResult.Pitch * basePitch;
  source->Play();
}

void ThudraAudioSource::UpdateAudio(float volume, float pitch) {
  if (engine::AudioSource* source = _audioSource.Get()) {
    source->volume = baseVolume * volume;
    source->pitch = basePitch * pitch;
  }
}

void ThudraAudioSource::StopAudio() {
  if (engine::AudioSource* source = _audioSource.Get()) source->Stop();
}

void ThudraAudioSource::Update() {
  // A copy already back in the pool must not be released again.
  if (IsAvailable()) return;
  engine::AudioSource* source = _audioSource.Get();
  // StopAudio doesn't release the copy itself; this check does so on a later update, and also
  // frees a copy that has no source.
  if (!source || !source->isPlaying()) MakeAvailable();
}

}  // namespace bonebox

ENGINE_REGISTER_COMPONENT(bonebox::ThudraAudioSource, "bonebox.ThudraAudioSource")
