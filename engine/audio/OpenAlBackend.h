#pragma once
// Sound through OpenAL Soft. OpenAL is right-handed, so Z is negated on the way in for
// positions, velocities and the listener's orientation (or left and right would swap).
#include <memory>
#include <vector>

#include <AL/al.h>
#include <AL/alc.h>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Result.h"

namespace engine {

class OpenAlBackend : public IAudioBackend {
 public:
  // Fails when no device opens; the caller falls back to the null back end.
  static Result<std::unique_ptr<OpenAlBackend>> Create(int voices);
  ~OpenAlBackend() override;

  const char* name() const override { return "openal"; }
  int voiceCapacity() const override { return static_cast<int>(_sources.size()); }
  void Play(int voice, const AudioClip& clip, const VoiceParams& params, std::string_view source, bool oneShot) override;
  void Update(int voice, const VoiceParams& params) override;
  void Stop(int voice, std::string_view source) override;
  void SetListener(const Vector3& position, const Vector3& forward, const Vector3& up) override;

 private:
  OpenAlBackend() = default;
  ALuint BufferOf(const AudioClip& clip);

  ALCdevice* _device = nullptr;
  ALCcontext* _context = nullptr;
  std::vector<ALuint> _sources;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace engine
