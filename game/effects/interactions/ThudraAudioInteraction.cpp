/*
 * Turns a contact into a pooled audio result holding a clip, volume and pitch.
 * GetInteractionResult drops weak contacts first, then obtains a key and a pooled result, and
 * fills in its fields from this asset's settings. OnLoaded must have resolved the clip references,
 * or the setters supplied clips, before a result can have a clip. The result keeps a pointer back
 * here, and calls UpdatePitch through it while a slide or roll is renewed.
 */
#include "game/effects/interactions/ThudraAudioInteraction.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/math/Random.h"
#include "engine/serialization/Registration.h"
#include "game/effects/core/ThudraManagerInstance.h"
#include "game/effects/interactions/AudioInteractionResult.h"
#include "game/effects/interactions/ThudraAudioPool.h"

namespace bonebox {

ThudraAudioInteraction::ThudraAudioInteraction() : _velocityVolumeScaleCurve(engine::AnimationCurve::Linear(0, 0, 1, 1)) {}

std::vector<CurveKey> ThudraAudioInteraction::CurveKeys() const {
  std::vector<CurveKey> out;
  for (const engine::Keyframe& k : _velocityVolumeScaleCurve.keys()) out.push_back({k.time, k.value, k.inTangent, k.outTangent});
  return out;
}

// Replaces the whole curve. Only time, value and the two tangents are carried over; anything else
// in a keyframe keeps its default.
void ThudraAudioInteraction::SetCurveKeys(std::vector<CurveKey> keys) {
  std::vector<engine::Keyframe> frames;
  for (const CurveKey& k : keys) {
    engine::Keyframe frame;
    frame.time = k.time;
    frame.value = k.value;
    frame.inTangent = k.inTangent;
    frame.outTangent = k.outTangent;
    frames.push_back(frame);
  }
  _velocityVolumeScaleCurve.SetKeys(std::move(frames));
}

// Rebuilds the playable clips from the file's references, replacing clips given through the
// setters. Empty collision references are skipped, so they take no share of the selection range.
void ThudraAudioInteraction::OnLoaded() {
  _collisionClips.clear();
  // Clips from the asset store live for the run: the sources only borrow them.
  auto borrow = [](const engine::AssetRef<engine::AudioClip>& ref) {
    return ref ? std::shared_ptr<engine::AudioClip>(ref.get(), [](engine::AudioClip*) {}) : nullptr;
  };
  for (const auto& ref : _collisionAudioClips)
    if (ref) _collisionClips.push_back(borrow(ref));
  _slideClip = borrow(_slideAudioClip);
  _rollClip = borrow(_rollAudioClip);
}

// Speed adds to the pitch whatever its direction: at speed 4 with multiplier 0.025, a pitch of 1
// becomes 1.1.
float ThudraAudioInteraction::UpdatePitch(float originalPitch, const engine::Vector3& velocity) const {
  return glm::length(velocity) * _slideVelocityPitchMultiplier + originalPitch;
}

// Returns a pointer into this object's own clips, so it holds only until they are replaced. Null
// means no choice was possible; a slide or roll pointer is non-null but may point to an empty
// clip.
const std::shared_ptr<engine::AudioClip>* ThudraAudioInteraction::ClipFor(int32_t interactionType, float normalized) const {
  switch (interactionType) {
    case InteractionData::InteractionTypeCollision: {
      if (_collisionClips.empty()) return nullptr;
      const int count = static_cast<int>(_collisionClips.size());
      int index = 0;
      if (_collisionAudioSelectionMode == CollisionAudioClipSelectionMode::Random) {
        index = engine::GlobalRandom().Range(0, count);
      } else {
        // The loudest clip is reached only at the top of the range.
        index = static_cast<int>(std::clamp(normalized, 0.0f, 1.0f) * static_cast<float>(count - 1));
      }
      return &_collisionClips[static_cast<size_t>(std::clamp(index, 0, count - 1))];
    }
    case InteractionData::InteractionTypeSlide: return &_slideClip;
    case InteractionData::InteractionTypeRoll: return &_rollClip;
    default: return nullptr;
  }
}

IInteractionResult* ThudraAudioInteraction::GetInteractionResult(const IInteractionData& interactionData) {
  const InteractionData data = InteractionDataUtilities::ToInteractionData(interactionData);
  const float intensity = ThudraInteractionUtilities::GetCollisionIntensity(data, _collisionNormalInfluence);
  // Tested before a pooled result is taken, so a weak contact costs no pool object.
  if (intensity < _velocityRange.Min) return nullptr;
  int64_t key = 0;
  if (!ThudraInteractionUtilities::GetKeyAndValidate(data, *this, key)) return nullptr;
  AudioInteractionResult* result = nullptr;
  if (!ThudraManagerInstance::TryGetInteractionResultFromPool(interactionResultPoolKey, result) || !result) return nullptr;
  // No per-type switch: a type without a clip gives a result that is not valid.
  result->OriginalData = data;
  // KeepAlive reads the speed-dependent pitch through this pointer.
  result->Interaction = this;
  result->LoopAudio = data.InteractionType == InteractionData::InteractionTypeSlide ||
                      data.InteractionType == InteractionData::InteractionTypeRoll;
  result->AudioSourceTemplate = _audioSourceTemplate;
  const float normalized = _velocityRange.Normalize(intensity);
  const std::shared_ptr<engine::AudioClip>* clip = ClipFor(data.InteractionType, normalized);
  // Assigned even when there is no clip, so a reused result cannot keep an earlier one.
  result->AudioClip = clip ? *clip : nullptr;
  float volume = _randomVolumeRange.RandomInRange();
  if (_scaleVolumeWithVelocity) volume *= _velocityVolumeScaleCurve.Evaluate(normalized);
  // A random 1.0, a curve value of 0.5 and a composition share of 0.5 give 0.25. A volume of 0.01
  // or less makes the result invalid.
  result->Volume = volume * data.CompositionValue;
  result->SetKey(key);
  // Speed is not included yet; it enters at the first KeepAlive.
  result->Pitch = _randomPitchRange.RandomInRange();
  return result;
}

void ThudraAudioInteraction::Preload() {
  ThudraAudioPool::PreloadPoolForAudioSource(_audioSourceTemplate);
  // Must use the same key that GetInteractionResult fetches with.
  ThudraManagerInstance::CreateInteractionResultPool(interactionResultPoolKey);
}

}  // namespace bonebox

ENGINE_REGISTER_ASSET(bonebox::ThudraAudioInteraction, "bonebox.ThudraAudioInteraction")
