/*
 * Writes a log line for each Play and Stop and touches no device; the volume and pitch shown are
 * those in the caller's params, so a source's mixer settings are already included.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/platform/Log.h"

namespace engine {

void NullAudioBackend::Play(int voice, const AudioClip& clip, const VoiceParams& params, std::string_view source,
                            bool oneShot) {
  log::Infof("[audio] {} '{}' on '{}' (voice {}, volume {:.2f}, pitch {:.2f})", oneShot ? "one-shot" : "play",
             clip.name(), source, voice, params.gain, params.pitch);
}

void NullAudioBackend::Stop(int voice, std::string_view source) {
  log::Infof("[audio] stop '{}' (voice {})", source, voice);
}

}  // namespace engine
