#pragma once
// A tree of groups with volumes, under a master group. The master exposes "Pitch", which is
// multiplied into the pitch of every source routed to any group of this mixer (kept above 0);
// other exposed parameters are stored by name. A change of "Pitch" is pushed at once into the
// voices of the sources playing through it, not only on their next frame.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioMixer;

class AudioMixerGroup {
 public:
  AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent)
      : _mixer(&mixer), _name(std::move(name)), _parent(parent) {}
  const std::string& name() const { return _name; }
  AudioMixerGroup* parent() const { return _parent; }
  AudioMixer& mixer() const { return *_mixer; }
  // Linear, 0..1.
  float volume = 1;
  // This group's volume times its ancestors'.
  float EffectiveVolume() const;

 private:
  AudioMixer* _mixer;
  std::string _name;
  AudioMixerGroup* _parent;
};

class AudioMixer {
 public:
  static constexpr float kMinPitch = 0.01f;

  AudioMixer();
  AudioMixerGroup& master() { return *_groups.front(); }
  // Under `parent` (the master when null).
  AudioMixerGroup& AddGroup(std::string_view name, AudioMixerGroup* parent = nullptr);
  AudioMixerGroup* FindGroup(std::string_view name) const;

  // False (and logged) for a parameter that is not exposed; "Pitch" is clamped to > 0.
  bool SetFloat(std::string_view name, float value);
  bool GetFloat(std::string_view name, float& value) const;
  void ExposeParameter(std::string_view name, float initial);
  float pitch() const { return _pitch; }

 private:
  std::vector<std::unique_ptr<AudioMixerGroup>> _groups;
  float _pitch = 1;
  std::vector<std::pair<std::string, float>> _exposed;
};

}  // namespace engine
