#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/serialization/Registration.h"

namespace engine {
namespace {

// Enabled sources, for pushing a mixer change into their voices.
std::vector<AudioSource*>& EnabledSources() {
  static std::vector<AudioSource*> sources;
  return sources;
}

}  // namespace

void AudioSource::Awake() {
  _templateVolume = volume;
  _templatePitch = pitch;
}

void AudioSource::OnEnable() {
  EnabledSources().push_back(this);
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
  std::erase(EnabledSources(), this);
}

const AudioMixerGroup* AudioSource::routedGroup() const {
  if (outputAudioMixerGroup) return outputAudioMixerGroup;
  AudioSystem* audio = AudioSystem::Current();
  return audio ? &audio->mixer().master() : nullptr;
}

float AudioSource::effectivePitch() const {
  float p = pitch;
  if (const AudioMixerGroup* group = routedGroup()) p *= group->mixer().pitch();
  return std::max(p, AudioMixer::kMinPitch);
}

float AudioSource::effectiveVolume() const {
  if (mute) return 0;
  float v = std::clamp(volume, 0.0f, 1.0f);
  if (const AudioMixerGroup* group = routedGroup()) v *= group->EffectiveVolume();
  return v;
}

void AudioSource::RefreshVoicesRoutedTo(const AudioMixer& mixer) {
  for (AudioSource* s : EnabledSources()) {
    const AudioMixerGroup* group = s->routedGroup();
    if (group && &group->mixer() == &mixer) s->RefreshVoices();
  }
}

void AudioSource::RefreshVoices() {
  AudioSystem* audio = AudioSystem::Current();
  if (!audio) return;
  if (_playing && _voice >= 0) audio->backend().Update(_voice, Params(1, loop));
  for (const Shot& s : _shots)
    if (s.voice >= 0) audio->backend().Update(s.voice, Params(s.volumeScale, false));
}

VoiceParams AudioSource::Params(float volumeScale, bool looping) const {
  VoiceParams p;
  p.gain = effectiveVolume() * volumeScale;
  p.pitch = effectivePitch();
  p.loop = looping;
  p.spatial = spatialBlend >= 0.5f;
  p.position = transform().position();
  p.minDistance = minDistance;
  p.maxDistance = maxDistance;
  p.rolloff = rolloff;
  return p;
}

void AudioSource::Release(int& voice) {
  if (voice < 0) return;
  if (AudioSystem* audio = AudioSystem::Current()) {
    audio->backend().Stop(voice, gameObject().name());
    audio->ReleaseVoice(voice);
  }
  voice = -1;
}

void AudioSource::Play() {
  if (!clip) return;
  _time = 0;
  _playing = true;
  AudioSystem* audio = AudioSystem::Current();
  if (!audio) return;
  if (_voice < 0) _voice = audio->AcquireVoice();
  if (_voice >= 0) audio->backend().Play(_voice, *clip, Params(1, loop), gameObject().name(), false);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> shot, float volumeScale) {
  if (!shot) return;
  Shot s{std::move(shot), 0, volumeScale, -1};
  if (AudioSystem* audio = AudioSystem::Current()) {
    s.voice = audio->AcquireVoice();
    if (s.voice >= 0) audio->backend().Play(s.voice, *s.clip, Params(volumeScale, false), gameObject().name(), true);
  }
  _shots.push_back(std::move(s));
}

void AudioSource::Stop() {
  if (_playing) Release(_voice);
  _playing = false;
  _time = 0;
  for (Shot& s : _shots) Release(s.voice);
  _shots.clear();
}

bool AudioSource::isPlaying() const { return _playing || !_shots.empty(); }

void AudioSource::Update() {
  const float dt = Time::unscaledDeltaTime() * effectivePitch();
  AudioSystem* audio = AudioSystem::Current();
  if (_playing && clip) {
    _time += dt;
    const float length = clip->length();
    if (_time >= length) {
      if (loop && length > 0) {
        _time = std::fmod(_time, length);
      } else {
        Release(_voice);
        _playing = false;
        _time = 0;
      }
    }
    // Follows its transform, the mixer and any change to its settings.
    if (_voice >= 0 && audio) audio->backend().Update(_voice, Params(1, loop));
  }
  for (size_t i = 0; i < _shots.size();) {
    Shot& s = _shots[i];
    s.time += dt;
    if (s.time >= s.clip->length()) {
      Release(s.voice);
      _shots.erase(_shots.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    if (s.voice >= 0 && audio) audio->backend().Update(s.voice, Params(s.volumeScale, false));
    ++i;
  }
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::AudioSource, "engine.AudioSource")
