/*
 * Keeps the enabled listeners in the order they were enabled and lets the front one pass its
 * position and axes to the current system's back end in LateUpdate.
 */
#include "engine/audio/AudioListener.h"

#include <algorithm>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Transform.h"
#include "engine/serialization/Registration.h"

namespace engine {
namespace {

std::vector<AudioListener*>& Listeners() {
  static std::vector<AudioListener*> listeners;
  return listeners;
}

}  // namespace

AudioListener* AudioListener::active() { return Listeners().empty() ? nullptr : Listeners().front(); }

void AudioListener::OnEnable() { Listeners().push_back(this); }
// When the front listener goes, the one enabled next after it becomes active.
void AudioListener::OnDisable() { std::erase(Listeners(), this); }

void AudioListener::LateUpdate() {
  AudioSystem* audio = AudioSystem::Current();
  if (!audio || active() != this) return;
  audio->backend().SetListener(transform().position(), transform().forward(), transform().up());
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::AudioListener, "engine.AudioListener")
