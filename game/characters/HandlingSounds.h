#pragma once
// The throw sound, the swing whooshes and the aim-in and aim-out clicks of a ragdoll character:
// the clips' "ID_THROW" event plays the throw clip and "ID_WHOOSH" a random swing, and the combat
// part's aim change plays the aim-in or aim-out clip, all on the handling source. Listens while
// enabled.
#include <vector>

#include "engine/serialization/FieldCodec.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Random.h"

namespace bonebox {

class CharacterAnimator;
class CharacterCombat;
class CharacterHandling;

class HandlingSounds : public engine::Component {
 public:
  static constexpr const char* THROW_ID = "ID_THROW";
  static constexpr const char* WHOOSH_ID = "ID_WHOOSH";

  void OnEnable() override;
  void OnDisable() override;

  void SetSeed(uint32_t seed) { _random.SetSeed(seed); }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_animatorEventsProvider", &HandlingSounds::_animatorEventsProvider);
    f.Field("_characterHandling", &HandlingSounds::_characterHandling);
    f.Field("_characterCombat", &HandlingSounds::_characterCombat);
    f.Field("_handlingSource", &HandlingSounds::_handlingSource);
    f.Field("_aimInClip", &HandlingSounds::_aimInClip);
    f.Field("_aimOutClip", &HandlingSounds::_aimOutClip);
    f.Field("_throwClip", &HandlingSounds::_throwClip);
    f.Field("_whooshClips", &HandlingSounds::_whooshClips);
  }

 private:
  void Play(engine::AudioClip* clip);

  engine::Handle<CharacterAnimator> _animatorEventsProvider;
  // Grabbing makes no sound of its own (the held thing plays its grab sound): kept for the
  // template's wiring only.
  engine::Handle<CharacterHandling> _characterHandling;
  engine::Handle<CharacterCombat> _characterCombat;
  engine::Handle<engine::AudioSource> _handlingSource;
  engine::AssetRef<engine::AudioClip> _aimInClip;
  engine::AssetRef<engine::AudioClip> _aimOutClip;
  engine::AssetRef<engine::AudioClip> _throwClip;
  std::vector<engine::AssetRef<engine::AudioClip>> _whooshClips;
  engine::Random _random;
  engine::SubscriptionToken _eventToken, _aimToken;
};

}  // namespace bonebox
