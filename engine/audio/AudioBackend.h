#pragma once
// The seam between the audio system (which decides what plays, how loud, where) and a device.
// Positions are in our left-handed space; the OpenAL back end converts.
#include <string_view>

#include "engine/math/Types.h"

namespace engine {

class AudioClip;

struct VoiceParams {
  float gain = 1;
  float pitch = 1;
  bool loop = false;
  bool spatial = false;  // 3D: positioned and attenuated; else heard as is
  Vector3 position{0};
  Vector3 velocity{0};
  float minDistance = 1;
  float maxDistance = 500;
  float rolloff = 1;
  // Seconds into the clip at which Play starts it (a virtual playback that gets a voice back
  // resumes where its time has got to); Update ignores it.
  float offset = 0;
};

class IAudioBackend {
 public:
  virtual ~IAudioBackend() = default;
  virtual const char* name() const = 0;
  virtual int voiceCapacity() const = 0;
  // `source` names the object playing, for the log.
  virtual void Play(int voice, const AudioClip& clip, const VoiceParams& params, std::string_view source, bool oneShot) = 0;
  virtual void Update(int voice, const VoiceParams& params) = 0;
  virtual void Stop(int voice, std::string_view source) = 0;
  virtual void SetListener(const Vector3& position, const Vector3& forward, const Vector3& up) = 0;
};

}  // namespace engine
