#pragma once
// Plays a clip from its object: 2D or 3D (spatialBlend 0..1, 3D from 0.5 up), with distances and
// rolloff, routed through a mixer group whose volumes and master "Pitch" it takes; with no output
// group it plays through the master of the current audio system's mixer. Playback time
// runs on unscaled time times the effective pitch, so `isPlaying` ends after length / pitch on
// every back end, the silent one included. Without a voice (see AudioSystem for how voices are
// shared and taken) a source plays virtually: it keeps time, counts as playing, and resumes at
// its time when a voice comes free. It stops with its object.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"
#include "engine/serialization/FieldCodec.h"

namespace engine {

class AudioMixer;
class AudioMixerGroup;
struct VoiceParams;

class AudioSource : public Component, public IVoiceOwner {
 public:
  // Gives back any voice still held (a source played while disabled never ran OnDisable).
  ~AudioSource() override;

  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  float volume = 1;
  float pitch = 1;
  float spatialBlend = 0;
  float minDistance = 1;
  float maxDistance = 500;
  float rolloff = 1;
  bool playOnAwake = true;
  bool mute = false;
  AudioMixerGroup* outputAudioMixerGroup = nullptr;  // not owned

  // Restarts this source's own clip from the start.
  void Play();
  // Overlaps: each shot plays to its end on its own, scaled by `volumeScale`.
  void PlayOneShot(std::shared_ptr<AudioClip> shot, float volumeScale = 1);
  // Stops the clip and every one-shot.
  void Stop();
  bool isPlaying() const;
  // Seconds into the clip.
  float time() const { return _time; }
  // Pitch with the mixer's "Pitch" multiplied in, above 0.
  float effectivePitch() const;
  float effectiveVolume() const;
  // As authored, before game code changed them.
  float templateVolume() const { return _templateVolume; }
  float templatePitch() const { return _templatePitch; }
  // Its clip plays without a voice.
  bool isVirtual() const { return _playing && _voice < 0; }
  // One-shots still playing, and how many of them have no voice.
  int oneShotCount() const { return static_cast<int>(_shots.size()); }
  int virtualOneShotCount() const;
  // The group it plays through: its output group, else the current audio system's master (null
  // with neither).
  const AudioMixerGroup* routedGroup() const;

  // Pushes the current settings into the voices of every enabled source that plays through
  // `mixer`, so a change of its "Pitch" is heard at once.
  static void RefreshVoicesRoutedTo(const AudioMixer& mixer);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnVoiceStolen(int voice) override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("loop", &AudioSource::loop);
    f.Field("volume", &AudioSource::volume);
    f.Field("pitch", &AudioSource::pitch);
    f.Field("spatialBlend", &AudioSource::spatialBlend);
    f.Field("minDistance", &AudioSource::minDistance);
    f.Field("maxDistance", &AudioSource::maxDistance);
    f.Field("rolloff", &AudioSource::rolloff);
    f.Field("playOnAwake", &AudioSource::playOnAwake);
    f.Field("mute", &AudioSource::mute);
    f.Property("clip", &AudioSource::clipRef, &AudioSource::SetClipRef);
  }

  // The clip as an asset reference, for templates. A clip from the asset store lives for the
  // run, so the source only borrows it.
  AssetRef<AudioClip> clipRef() const { return AssetRef<AudioClip>(clip.get(), clip ? clip->address() : std::string()); }
  void SetClipRef(AssetRef<AudioClip> ref) {
    clip = ref ? std::shared_ptr<AudioClip>(ref.get(), [](AudioClip*) {}) : nullptr;
  }

 private:
  struct Shot {
    std::shared_ptr<AudioClip> clip;
    float time = 0;
    float volumeScale = 1;
    int voice = -1;
  };
  VoiceParams Params(float volumeScale, bool looping) const;
  // Takes a voice (stealing one when `steal`) and starts `clip` on it `offset` seconds in.
  void Start(int& voice, const AudioClip& clip, float volumeScale, bool looping, float offset, bool steal,
             bool oneShot);
  // Pushes the settings into a held voice, or tries to get one back for a virtual playback.
  void Refresh(int& voice, const AudioClip& clip, float volumeScale, bool looping, float time, bool oneShot);
  // Pushes the settings into the held `voice`, and what the voice-stealing rule compares with them.
  void Push(int voice, float volumeScale, bool looping);
  // Stops and gives back `voice`; `source` names the playback in the back end's log.
  void Release(int& voice, std::string_view source);
  void RefreshVoices();

  bool _playing = false;
  float _time = 0;
  int _voice = -1;
  std::vector<Shot> _shots;
  float _templateVolume = 1;
  float _templatePitch = 1;
};

}  // namespace engine
