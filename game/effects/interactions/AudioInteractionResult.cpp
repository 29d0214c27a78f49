#include "game/effects/interactions/AudioInteractionResult.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "game/effects/core/IThudraObject.h"
#include "game/effects/interactions/ThudraAudioInteraction.h"
#include "game/effects/interactions/ThudraAudioPool.h"

namespace bonebox {
namespace {

float StepToward(float current, float target, float step) {
  // A hair of slack, so float drift never adds a step of 0.0000001 before the snap.
  if (std::fabs(current - target) > step + 1e-5f) return current + (target > current ? step : -step);
  return target;
}

}  // namespace

engine::Event<AudioInteractionResult&>& AudioInteractionResult::OnInteractionProcessed() {
  static engine::Event<AudioInteractionResult&> event;
  return event;
}

void AudioInteractionResult::Process(IThudraObject* parentObject) {
  parent = parentObject;
  AudioSource = PooledCopy<ThudraAudioSourceBase>(ThudraAudioPool::PlayAudio(
      *this, OriginalData.Point, InteractionResultExtensions::GetPriority(OriginalData.PriorityOverride, parentObject)));
  const bool hit = OriginalData.InteractionType == InteractionData::InteractionTypeCollision;
  if (AudioSource) {
    targetVolume = currentVolume = Volume;
    targetPitch = currentPitch = Pitch;
    if (OnInteractionProcessed().HasSubscribers()) OnInteractionProcessed().Raise(*this);
  }
  // A continuous result without a source is not alive: the manager releases it next step.
  if (hit) Dispose();
}

void AudioInteractionResult::PhysicsStep() {
  ThudraAudioSourceBase* source = AudioSource.Owned();
  if (!source) return;
  currentVolume = StepToward(currentVolume, targetVolume, kEaseStep);
  currentPitch = StepToward(currentPitch, targetPitch, kEaseStep);
  source->UpdateAudio(currentVolume, currentPitch);
  // A report later in this step raises it again.
  targetVolume = 0;
}

void AudioInteractionResult::KeepAlive(IInteractionResult& newResultBase) {
  ThudraAudioSourceBase* source = AudioSource.Owned();
  if (!source) return;
  auto& newResult = static_cast<AudioInteractionResult&>(newResultBase);
  targetVolume = newResult.Volume;
  targetPitch = Interaction ? Interaction->UpdatePitch(Pitch, newResult.OriginalData.Velocity) : Pitch;
  source->transform().SetPosition(newResult.OriginalData.Point);
}

void AudioInteractionResult::Dispose() {
  // A source the pool already gave to another sound is left playing for it.
  if (ThudraAudioSourceBase* source = AudioSource.Owned();
      source && OriginalData.InteractionType != InteractionData::InteractionTypeCollision)
    source->StopAudio();
  AudioSourceTemplate = EffectTemplate();
  AudioSource.Reset();
  AudioClip.reset();
  Interaction = nullptr;
  parent = nullptr;
  targetVolume = currentVolume = 0;
  isAvailable = true;
}

}  // namespace bonebox
