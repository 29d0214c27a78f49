/*
 * Listens to one deformer while enabled and turns its damage records into sounds. OnEnable
 * subscribes OnDamage, which picks a clip list, plays from it and starts Pause; OnDisable ends the
 * subscription. The _readyToPlay flag links OnDamage and Pause, so one dent's sound holds back
 * those that follow closely.
 */
#pragma once
// Crash and squeeze sounds for a deformer's applied dents: a light, medium or strong crash by the
// dent's force, a squeeze for a continuing contact, then a short random pause before the next.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Sequence.h"
#include "engine/math/Random.h"
#include "engine/serialization/FieldCodec.h"
#include "game/vehicles/deformation/DamageData.h"

namespace bonebox {

class CrashDeformation;

class DeformationAudio : public engine::Component {
 public:
  bool ReadyToPlay() const { return _readyToPlay; }
  void OnEnable() override;
  void OnDisable() override;
  void OnDamage(const DamageData& data);

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_vehicleDeformer", &DeformationAudio::_vehicleDeformer);
    f.Field("_crashSource", &DeformationAudio::_crashSource);
    f.Field("_collisionDamageClips", &DeformationAudio::_collisionDamageClips);
    f.Field("_mediumCollisionDamageClips", &DeformationAudio::_mediumCollisionDamageClips);
    // The key is spelled differently from the member. Stored data is matched by the string, so it
    // must stay as it is even if the member is renamed.
    f.Field("_strongeCollisionDamageClips", &DeformationAudio::_strongCollisionDamageClips);
    f.Field("_squeezeDamageClips", &DeformationAudio::_squeezeDamageClips);
    f.Field("_minDamageMagnitude", &DeformationAudio::_minDamageMagnitude);
    f.Field("_minCollisionStayDamageMagnitude", &DeformationAudio::_minCollisionStayDamageMagnitude);
    f.Field("_mediumCollisionDamageMagnitude", &DeformationAudio::_mediumCollisionDamageMagnitude);
    f.Field("_strongCollisionDamageMagnitude", &DeformationAudio::_strongCollisionDamageMagnitude);
    f.Field("_delayRange", &DeformationAudio::_delayRange);
    // This key has no leading underscore, unlike the others.
    f.Field("pitchRange", &DeformationAudio::_pitchRange);
  }

 private:
  using Clips = std::vector<engine::AssetRef<engine::AudioClip>>;
  void PlayOneOf(const Clips& clips);
  engine::Sequence Pause();

  engine::Handle<CrashDeformation> _vehicleDeformer;
  engine::Handle<engine::AudioSource> _crashSource;
  Clips _collisionDamageClips;
  Clips _mediumCollisionDamageClips;
  Clips _strongCollisionDamageClips;
  Clips _squeezeDamageClips;
  // The four limits are compared with the length of DamageForce and should rise in this order.
  // With the defaults, a crash of 5 is light, 10 is medium and 20 is strong.
  float _minDamageMagnitude = 2;
  float _minCollisionStayDamageMagnitude = 4;
  float _mediumCollisionDamageMagnitude = 8;
  float _strongCollisionDamageMagnitude = 16;
  // Shortest and longest pause in seconds, drawn anew after each accepted dent.
  engine::Vector2 _delayRange{0.1f, 0.25f};
  engine::Vector2 _pitchRange{0.9f, 1.1f};
  // False only while Pause is waiting; it starts true so that the first dent can sound.
  bool _readyToPlay = true;
  engine::SubscriptionToken _token;
  engine::Random _random;
};

}  // namespace bonebox
