#pragma once
// The sound device and its pool of voices, made once by the app (or a test) and current while
// it lives. It opens OpenAL Soft unless ALSOFT_DRIVERS=null or no device opens; then a null back
// end takes over, which is not an error. Sources without a system still keep time.
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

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
  // A free voice, or -1 when all are busy (the caller plays virtually).
  int AcquireVoice();
  void ReleaseVoice(int voice);
  int freeVoices() const { return static_cast<int>(_free.size()); }

 private:
  void MakePool();

  std::unique_ptr<IAudioBackend> _backend;
  std::vector<int> _free;
};

}  // namespace engine
