/*
 * Works out group volumes and stores the mixer's parameters. Volumes are pulled: EffectiveVolume
 * walks the parent chain whenever it is asked. Pitch is pushed: SetFloat stores it in its own
 * field and, on a change, has AudioSource refresh the voices routed here. Other parameters are
 * name and value pairs that ExposeParameter must add before SetFloat accepts them.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/platform/Log.h"

namespace engine {

float AudioMixerGroup::EffectiveVolume() const {
  float v = 1;
  // Each level is clamped before multiplying: 0.5 under a parent at 1.5 under a master at 0.8
  // gives 0.5 * 1 * 0.8 = 0.4.
  for (const AudioMixerGroup* g = this; g; g = g->parent()) v *= std::clamp(g->volume, 0.0f, 1.0f);
  return v;
}

// The master goes in first, because master() is the front group; its null parent ends the walk in
// EffectiveVolume.
AudioMixer::AudioMixer() { _groups.push_back(std::make_unique<AudioMixerGroup>(*this, "Master", nullptr)); }

AudioMixerGroup& AudioMixer::AddGroup(std::string_view name, AudioMixerGroup* parent) {
  _groups.push_back(std::make_unique<AudioMixerGroup>(*this, std::string(name), parent ? parent : &master()));
  return *_groups.back();
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
  for (const auto& g : _groups)
    if (g->name() == name) return g.get();
  return nullptr;
}

void AudioMixer::ExposeParameter(std::string_view name, float initial) {
  if (name == "Pitch") {
    SetFloat(name, initial);
    return;
  }
  for (auto& [n, v] : _exposed)
    if (n == name) {
      v = initial;
      return;
    }
  _exposed.emplace_back(std::string(name), initial);
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
  if (name == "Pitch") {
    // A pitch of 0 or below would stop (or reverse) time for every sound.
    const float pitch = std::max(value, kMinPitch);
    if (pitch != _pitch) {
      _pitch = pitch;
      AudioSource::RefreshVoicesRoutedTo(*this);
    }
    return true;
  }
  for (auto& [n, v] : _exposed)
    if (n == name) {
      v = value;
      return true;
    }
  log::Warningf("Audio mixer: no exposed parameter '{}'", name);
  return false;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
  if (name == "Pitch") {
    value = _pitch;
    return true;
  }
  for (const auto& [n, v] : _exposed)
    if (n == name) {
      value = v;
      return true;
    }
  return false;
}

}  // namespace engine
