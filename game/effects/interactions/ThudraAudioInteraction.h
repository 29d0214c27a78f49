/*
 * Holds the settings that decide how a contact sounds, and the clips it may play. Clips exist in
 * two forms: asset references, which are read from the file, and shared pointers, which playback
 * uses. OnLoaded fills the second from the first, while the clip setters write only the second.
 * GetInteractionResult reads the settings afresh for each contact, so a change affects later
 * results, although a running slide or roll also sees a new pitch multiplier.
 */
#pragma once
// The sound of a hit, slide or roll: a hit clip chosen by strength or at random, with a volume
// that follows the strength; looping slide and roll clips whose pitch rises with the speed.
#include <memory>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/serialization/FieldCodec.h"
#include "engine/audio/AudioClip.h"
#include "engine/serialization/FieldCodec.h"
#include "game/effects/core/EffectTemplate.h"
#include "game/effects/core/Range.h"
#include "game/effects/core/ThudraInteraction.h"

namespace bonebox {

// Velocity maps strength onto list order, so the clips must be listed from softest to loudest;
// Random ignores both strength and order.
enum class CollisionAudioClipSelectionMode { Velocity = 0, Random = 1 };

// One key of the volume curve as files write it.
struct CurveKey {
  // Position along the normalized strength, where the default curve runs from 0 to 1.
  float time = 0;
  // Factor applied to the random volume at that strength.
  float value = 0;
  // Slopes of the curve as it arrives at and leaves the key.
  float inTangent = 0;
  float outTangent = 0;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("time", &CurveKey::time);
    f.Field("value", &CurveKey::value);
    f.Field("inTangent", &CurveKey::inTangent);
    f.Field("outTangent", &CurveKey::outTangent);
  }
};

// Results keep a raw pointer to this object while they play, so it must outlive them.
class ThudraAudioInteraction : public ThudraInteractionBase {
 public:
  // Names the pool that Preload creates and GetInteractionResult draws from.
  static constexpr const char* interactionResultPoolKey = "AudioInteractionResult";

  // Sets a straight curve from (0, 0) to (1, 1), so volume scales evenly with strength until a
  // file or setter replaces it.
  ThudraAudioInteraction();

  IInteractionResult* GetInteractionResult(const IInteractionData& interactionData) override;
  void Preload() override;
  // Pitch added by the sliding speed.
  float UpdatePitch(float originalPitch, const engine::Vector3& velocity) const;

  Range VelocityRange() const { return _velocityRange; }
  // Min is also the cut-off: a contact below it makes no result, whether hit, slide or roll.
  void SetVelocityRange(Range v) { _velocityRange = v; }
  Range RandomPitchRange() const { return _randomPitchRange; }
  void SetRandomPitchRange(Range v) { _randomPitchRange = v; }
  Range RandomVolumeRange() const { return _randomVolumeRange; }
  void SetRandomVolumeRange(Range v) { _randomVolumeRange = v; }
  bool ScaleVolumeWithVelocity() const { return _scaleVolumeWithVelocity; }
  // When off, strength still selects the clip and still has to reach the minimum, but no longer
  // changes the volume.
  void SetScaleVolumeWithVelocity(bool v) { _scaleVolumeWithVelocity = v; }
  const engine::AnimationCurve& VelocityVolumeScaleCurve() const { return _velocityVolumeScaleCurve; }
  void SetVelocityVolumeScaleCurve(engine::AnimationCurve curve) { _velocityVolumeScaleCurve = std::move(curve); }
  float CollisionNormalInfluence() const { return _collisionNormalInfluence; }
  void SetCollisionNormalInfluence(float v) { _collisionNormalInfluence = v; }
  float SlideVelocityPitchMultiplier() const { return _slideVelocityPitchMultiplier; }
  void SetSlideVelocityPitchMultiplier(float v) { _slideVelocityPitchMultiplier = v; }
  const EffectTemplate& AudioSourceTemplate() const { return _audioSourceTemplate; }
  void SetAudioSourceTemplate(const EffectTemplate& t) { _audioSourceTemplate = t; }
  CollisionAudioClipSelectionMode CollisionAudioSelectionMode() const { return _collisionAudioSelectionMode; }
  void SetCollisionAudioSelectionMode(CollisionAudioClipSelectionMode m) { _collisionAudioSelectionMode = m; }
  const std::vector<std::shared_ptr<engine::AudioClip>>& CollisionAudioClips() const { return _collisionClips; }
  // Leaves the asset references alone, so a later OnLoaded overwrites these clips. An empty entry
  // can still be selected, and then gives an invalid result.
  void SetCollisionAudioClips(std::vector<std::shared_ptr<engine::AudioClip>> clips) { _collisionClips = std::move(clips); }
  // An empty pointer makes slides invalid, and so silent.
  void SetSlideAudioClip(std::shared_ptr<engine::AudioClip> clip) { _slideClip = std::move(clip); }
  void SetRollAudioClip(std::shared_ptr<engine::AudioClip> clip) { _rollClip = std::move(clip); }

  // Resolves the clip assets named in the file.
  void OnLoaded() override;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("velocityRange", &ThudraAudioInteraction::_velocityRange);
    f.Field("randomPitchRange", &ThudraAudioInteraction::_randomPitchRange);
    f.Field("randomVolumeRange", &ThudraAudioInteraction::_randomVolumeRange);
    f.Field("scaleVolumeWithVelocity", &ThudraAudioInteraction::_scaleVolumeWithVelocity);
    // The curve is converted to and from plain keys here, because its own type is not what files
    // hold.
    f.Property("velocityVolumeScaleCurve", &ThudraAudioInteraction::CurveKeys, &ThudraAudioInteraction::SetCurveKeys);
    f.Field("collisionNormalInfluence", &ThudraAudioInteraction::_collisionNormalInfluence);
    f.Field("slideVelocityPitchMultiplier", &ThudraAudioInteraction::_slideVelocityPitchMultiplier);
    f.Field("audioSourceTemplate", &ThudraAudioInteraction::_audioSourceTemplate);
    f.Field("collisionAudioSelectionMode", &ThudraAudioInteraction::_collisionAudioSelectionMode);
    // Only references are read here; OnLoaded must run before they can be played.
    f.Field("collisionAudioClips", &ThudraAudioInteraction::_collisionAudioClips);
    f.Field("slideAudioClip", &ThudraAudioInteraction::_slideAudioClip);
    f.Field("rollAudioClip", &ThudraAudioInteraction::_rollAudioClip);
  }

 private:
  std::vector<CurveKey> CurveKeys() const;
  void SetCurveKeys(std::vector<CurveKey> keys);
  // The strength matters only for hits in Velocity mode, where it is clamped to 0 to 1.
  const std::shared_ptr<engine::AudioClip>* ClipFor(int32_t interactionType, float normalized) const;

  // With these defaults, an intensity of 1.9 is ignored and one of 2 is accepted.
  Range _velocityRange{2, 9};
  // Drawn once per result, so a slide or roll keeps its base pitch while it lasts.
  Range _randomPitchRange{0.9f, 1.1f};
  // Drawn before the curve and composition share are applied, so the final volume can reach 1.1 at
  // full strength.
  Range _randomVolumeRange{0.9f, 1.1f};
  bool _scaleVolumeWithVelocity = true;
  engine::AnimationCurve _velocityVolumeScaleCurve;
  float _collisionNormalInfluence = 1;
  // Pitch added per unit of speed: 10 adds 0.25. Hits never use it, since they are released
  // without being renewed.
  float _slideVelocityPitchMultiplier = 0.025f;
  EffectTemplate _audioSourceTemplate;
  CollisionAudioClipSelectionMode _collisionAudioSelectionMode = CollisionAudioClipSelectionMode::Velocity;
  // The references as the file gives them, possibly with empty entries; playback reads the
  // resolved clips below.
  std::vector<engine::AssetRef<engine::AudioClip>> _collisionAudioClips;
  engine::AssetRef<engine::AudioClip> _slideAudioClip;
  engine::AssetRef<engine::AudioClip> _rollAudioClip;
  // The clips themselves, shared with the sources that play them.
  std::vector<std::shared_ptr<engine::AudioClip>> _collisionClips;
  // Empty until OnLoaded or a setter provides a clip.
  std::shared_ptr<engine::AudioClip> _slideClip;
  std::shared_ptr<engine::AudioClip> _rollClip;
};

}  // namespace bonebox
