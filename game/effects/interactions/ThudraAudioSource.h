/*
 * Splits a pooled sound into an abstract base, which the pool works with, and the component that
 * implements it. The pool reads its size and fallback mode from the template's component, then
 * calls PlayAudio on the copy it obtains. While a sound runs, UpdateAudio can change its volume
 * and pitch.
 */
#pragma once
// A pooled audio source: plays a result's clip at the contact with the result's volume and pitch
// on top of the template source's own settings. A copy goes back to its pool when it stops.
#include <cstdint>

#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/math/Types.h"
#include "game/effects/core/PoolTypes.h"
#include "game/effects/core/PooledObject.h"

namespace bonebox {

class AudioInteractionResult;

// The pool is typed on this base and looks it up on the template, so another implementation can be
// used without changing the pool.
class ThudraAudioSourceBase : public PooledObject {
 public:
  virtual int PoolSize() const = 0;
  virtual void SetPoolSize(int size) = 0;
  virtual ObjectPoolFallbackMode PoolFallbackMode() const = 0;
  virtual void SetPoolFallbackMode(ObjectPoolFallbackMode mode) = 0;
  virtual void PlayAudio(const AudioInteractionResult& interactionResult, const engine::Vector3& point) = 0;
  // Both values are factors on the template's base settings, not absolute levels: 1 and 1 restore
  // the template's sound.
  virtual void UpdateAudio(float volume, float pitch) = 0;
  virtual void StopAudio() = 0;
};

class ThudraAudioSource : public ThudraAudioSourceBase {
 public:
  int PoolSize() const override { return _poolSize; }
  void SetPoolSize(int size) override { _poolSize = size; }
  ObjectPoolFallbackMode PoolFallbackMode() const override { return _poolFallbackMode; }
  void SetPoolFallbackMode(ObjectPoolFallbackMode mode) override { _poolFallbackMode = mode; }
  // Null when neither the field nor the search in Awake gave a source.
  engine::AudioSource* Source() const { return _audioSource.Get(); }

  void PlayAudio(const AudioInteractionResult& interactionResult, const engine::Vector3& point) override;
  void UpdateAudio(float volume, float pitch) override;
  void StopAudio() override;

  void Awake() override;
  void Update() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("audioSource", &ThudraAudioSource::_audioSource);
    f.Field("poolSize", &ThudraAudioSource::_poolSize);
    f.Field("poolFallbackMode", &ThudraAudioSource::_poolFallbackMode);
  }

 private:
  // May be left unset on the template; Awake then searches the object and its children.
  engine::Handle<engine::AudioSource> _audioSource;
  int _poolSize = 20;
  ObjectPoolFallbackMode _poolFallbackMode = ObjectPoolFallbackMode::LowerPriority;
  // Runtime values filled by Awake, hence not declared as fields.
  float baseVolume = 1;
  float basePitch = 1;
};

}  // namespace bonebox
