/*
 * Forwards a parameter change to the running audio system's mixer, and answers false when there is
 * no current system.
 */
#include "game/core/services/AudioSystemMasterGroup.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"

namespace bonebox {

bool AudioSystemMasterGroup::SetExposedFloat(std::string_view parameter, float value) {
  engine::AudioSystem* audio = engine::AudioSystem::Current();
  if (!audio) return false;
  return audio->mixer().master().mixer().SetFloat(parameter, value);
}

}  // namespace bonebox
