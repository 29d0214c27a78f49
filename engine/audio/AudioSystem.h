#pragma once
// The sound device and its pool of voices, made once by the app (or a test) and current while
// it lives. It opens OpenAL Soft unless ALSOFT_DRIVERS=null or no device opens; then a null back
// end takes over, which is not an error. Sources without a system still keep time.
// It owns the game's mixer: a source with no output group plays through that mixer's master, so
// the master's "Pitch" (slow motion) reaches every sound, effect pools included, without each
// one having to be wired to a group.
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"

namespace engine {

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
  // A free voice, or -1 when all are busy (the caller plays virtually).
  int AcquireVoice();
  void ReleaseVoice(int voice);
  int freeVoices() const { return static_cast<int>(_free.size()); }

 private:
  void MakePool();

  std::unique_ptr<IAudioBackend> _backend;
  std::vector<int> _free;
  // Groups point back at their mixer, so it stays in place for the system's life.
  AudioMixer _mixer;
};

}  // namespace engine
