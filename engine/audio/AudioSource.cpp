/*
 * Runs playback as a clock kept by the source, with a device voice as an optional extra. Play and
 * PlayOneShot go through Start, which asks the AudioSystem for a voice if none is held; Update
 * advances the clip's time and each shot's, ends what has run out, and calls Refresh to push
 * settings or regain a voice. A voice index of -1 means none is held. Voices leave through
 * Release, which returns them to the pool, or through OnVoiceStolen, which stops and forgets them
 * while the pool hands them on.
 */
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

AudioSource::~AudioSource() {
  // Unnamed: the object may already be gone.
  Release(_voice, {});
  for (Shot& s : _shots) Release(s.voice, {});
}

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
  // Without the floor, a pitch of 0 would freeze the clock in Update and a negative one would run
  // it backwards, so playback would not end.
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
  if (_playing && _voice >= 0) Push(_voice, 1, loop);
  for (const Shot& s : _shots)
    if (s.voice >= 0) Push(s.voice, s.volumeScale, false);
}

int AudioSource::virtualOneShotCount() const {
  return static_cast<int>(std::count_if(_shots.begin(), _shots.end(), [](const Shot& s) { return s.voice < 0; }));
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

void AudioSource::Push(int voice, float volumeScale, bool looping) {
  AudioSystem* audio = AudioSystem::Current();
  if (!audio) return;
  const VoiceParams params = Params(volumeScale, looping);
  audio->backend().Update(voice, params);
  // The gain already includes mute, group volumes and the shot's scale, so a muted playback that
  // does not loop ranks as 0 when a victim is chosen.
  audio->SetVoiceState(voice, params.gain, looping);
}

void AudioSource::Release(int& voice, std::string_view source) {
  if (voice < 0) return;
  if (AudioSystem* audio = AudioSystem::Current()) {
    audio->backend().Stop(voice, source);
    audio->ReleaseVoice(voice);
  }
  voice = -1;
}

void AudioSource::Start(int& voice, const AudioClip& sound, float volumeScale, bool looping, float offset,
                        bool steal, bool oneShot) {
  AudioSystem* audio = AudioSystem::Current();
  if (!audio) return;
  VoiceParams params = Params(volumeScale, looping);
  params.offset = offset;
  // A restart keeps the voice it holds and only its claim is updated; the pool is asked only when
  // none is held.
  if (voice < 0) voice = audio->AcquireVoice(*this, params.gain, looping, steal);
  else audio->SetVoiceState(voice, params.gain, looping);
  if (voice >= 0) audio->backend().Play(voice, sound, params, gameObject().name(), oneShot);
}

void AudioSource::Refresh(int& voice, const AudioClip& sound, float volumeScale, bool looping, float time,
                          bool oneShot) {
  AudioSystem* audio = AudioSystem::Current();
  if (!audio) return;
  if (voice < 0) {
    // The clock's time becomes the offset, so a shot that lost its voice 0.4 s in and gets one
    // back at 0.9 s resumes at 0.9 s.
    if (audio->freeVoices() > 0) Start(voice, sound, volumeScale, looping, time, false, oneShot);
    return;
  }
  Push(voice, volumeScale, looping);
}

void AudioSource::OnVoiceStolen(int voice) {
  AudioSystem* audio = AudioSystem::Current();
  // This runs inside AcquireVoice, so the old sound is stopped before the new owner calls Play on
  // the same voice.
  if (audio) audio->backend().Stop(voice, gameObject().name());
  if (_voice == voice) _voice = -1;
  for (Shot& s : _shots)
    if (s.voice == voice) s.voice = -1;
}

void AudioSource::Play() {
  if (!clip) return;
  _time = 0;
  _playing = true;
  Start(_voice, *clip, 1, loop, 0, true, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> shot, float volumeScale) {
  if (!shot) return;
  Shot s{std::move(shot), 0, volumeScale, -1};
  Start(s.voice, *s.clip, volumeScale, false, 0, true, true);
  // Added even when no voice was found: with voice at -1 the shot still runs its time in Update.
  _shots.push_back(std::move(s));
}

void AudioSource::Stop() {
  if (_playing) Release(_voice, gameObject().name());
  _playing = false;
  _time = 0;
  for (Shot& s : _shots) Release(s.voice, gameObject().name());
  _shots.clear();
}

bool AudioSource::isPlaying() const { return _playing || !_shots.empty(); }

void AudioSource::Update() {
  // At pitch 2, 0.1 s of unscaled time advances the clock by 0.2 s, so a 3 s clip ends after 1.5
  // s.
  const float dt = Time::unscaledDeltaTime() * effectivePitch();
  if (_playing && clip) {
    _time += dt;
    const float length = clip->length();
    if (_time >= length) {
      if (loop && length > 0) {
        // Keeps the overshoot: 2.3 s into a 2 s loop becomes 0.3 s, not 0. The length check above
        // avoids an fmod by zero, so an empty clip ends instead.
        _time = std::fmod(_time, length);
      } else {
        Release(_voice, gameObject().name());
        _playing = false;
        _time = 0;
      }
    }
    // Follows its transform, the mixer and any change to its settings.
    if (_playing) Refresh(_voice, *clip, 1, loop, _time, false);
  }
  for (size_t i = 0; i < _shots.size();) {
    Shot& s = _shots[i];
    s.time += dt;
    if (s.time >= s.clip->length()) {
      // The voice is released before the erase destroys the shot, and i stays put because the next
      // shot moves into its place.
      Release(s.voice, gameObject().name());
      _shots.erase(_shots.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    Refresh(s.voice, *s.clip, s.volumeScale, false, s.time, true);
    ++i;
  }
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::AudioSource, "engine.AudioSource")
