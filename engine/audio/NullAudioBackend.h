#pragma once
// Used with no sound device (or ALSOFT_DRIVERS=null): plays nothing, logs what would play.
// Sources keep the same state and timing as with a device.
#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend : public IAudioBackend {
 public:
  explicit NullAudioBackend(int voices = 256) : _voices(voices) {}
  const char* name() const override { return "null"; }
  int voiceCapacity() const override { return _voices; }
  void Play(int voice, const AudioClip& clip, const VoiceParams& params, std::string_view source, bool oneShot) override;
  void Update(int, const VoiceParams&) override {}
  void Stop(int voice, std::string_view source) override;
  void SetListener(const Vector3&, const Vector3&, const Vector3&) override {}

 private:
  int _voices;
};

}  // namespace engine
