#pragma once
// One sound in play. A hit starts its clip and releases itself; a slide or roll keeps its looping
// clip while it is renewed, its volume easing toward the latest report and fading out after the
// last one, its pitch rising with the sliding speed.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "game/effects/core/EffectTemplate.h"
#include "game/effects/core/InteractionData.h"
#include "game/effects/core/PooledInteractionResult.h"
#include "game/effects/core/PoolTypes.h"
#include "game/effects/core/PooledObject.h"
#include "game/effects/interactions/ThudraAudioSource.h"

namespace bonebox {

class ThudraAudioInteraction;

class AudioInteractionResult final : public PooledInteractionResult {
 public:
  // How far volume and pitch move toward their targets per physics step.
  static constexpr float kEaseStep = 0.1f;

  static engine::Event<AudioInteractionResult&>& OnInteractionProcessed();

  InteractionData OriginalData;
  EffectTemplate AudioSourceTemplate;
  std::shared_ptr<engine::AudioClip> AudioClip;
  bool LoopAudio = false;
  float Volume = 0;
  float Pitch = 1;
  const ThudraAudioInteraction* Interaction = nullptr;
  PooledCopy<ThudraAudioSourceBase> AudioSource;  // the copy that plays, while it is ours

  bool IsAlive() const override { return (targetVolume > 0 || currentVolume > 0) && AudioSource.Owned(); }
  void PhysicsStep() override;
  void KeepAlive(IInteractionResult& newResult) override;
  bool IsValid() const override { return Volume > 0.01f && AudioClip && AudioSourceTemplate; }
  void Process(IThudraObject* parent) override;
  void Dispose() override;

  float CurrentVolume() const { return currentVolume; }
  float CurrentPitch() const { return currentPitch; }
  float TargetVolume() const { return targetVolume; }

 private:
  float targetVolume = 0, currentVolume = 0, targetPitch = 1, currentPitch = 1;
  engine::Handle<IThudraObject> parent;
};

}  // namespace bonebox
