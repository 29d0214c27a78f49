#pragma once
// The sound device and its pool of voices, made once by the app (or a test) and current while
// it lives. It opens OpenAL Soft unless ALSOFT_DRIVERS=null or no device opens; then a null back
// end takes over, which is not an error. Sources without a system still keep time.
// It owns the game's mixer: a source with no output group plays through that mixer's master, so
// the master's "Pitch" (slow motion) reaches every sound, effect pools included, without each
// one having to be wired to a group.
//
// Voices: a fixed pool (256 by default, fewer if the device gives fewer). A playback that asks
// when none is free takes the voice of the quietest non-looping playback (the oldest of equally
// quiet ones), provided that one is no louder than itself; the playback that loses its voice goes
// on virtually (keeps time, counts as playing). Looping voices (engines, music, ambience) are
// never taken: they would fall silent for good. Loudness is the gain set on the voice: source
// volume, group volumes and one-shot scale; distance is not counted. A virtual playback takes a
// free voice again when one comes back, but never steals.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

// Whoever holds voices of the pool and can give one up.
class IVoiceOwner {
 public:
  virtual ~IVoiceOwner() = default;
  // `voice` now belongs to another playback: stop using it without releasing it.
  virtual void OnVoiceStolen(int voice) = 0;
};

class AudioSystem {
 public:
  static constexpr int kDefaultVoices = 256;

  explicit AudioSystem(int voices = kDefaultVoices);
  // For tests and tools that bring their own back end.
  explicit AudioSystem(std::unique_ptr<IAudioBackend> backend);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  static AudioSystem* Current();

  IAudioBackend& backend() { return *_backend; }
  // Its master exposes "Pitch"; sources with no output group are routed to the master.
  AudioMixer& mixer() { return _mixer; }
  // A voice for a playback of `gain`: a free one, else (with `steal`) one taken as described
  // above, else -1 (the caller plays virtually).
  int AcquireVoice(IVoiceOwner& owner, float gain, bool loop, bool steal = true);
  // Keeps what the stealing rule compares up to date.
  void SetVoiceState(int voice, float gain, bool loop);
  void ReleaseVoice(int voice);
  int freeVoices() const { return static_cast<int>(_free.size()); }

 private:
  struct Claim {
    IVoiceOwner* owner = nullptr;
    float gain = 0;
    bool loop = false;
    uint64_t order = 0;  // when it was handed out
  };
  void MakePool();
  int Victim(float gain) const;

  std::unique_ptr<IAudioBackend> _backend;
  std::vector<int> _free;
  std::vector<Claim> _claims;
  uint64_t _nextOrder = 0;
  // Groups point back at their mixer, so it stays in place for the system's life.
  AudioMixer _mixer;
};

}  // namespace engine
