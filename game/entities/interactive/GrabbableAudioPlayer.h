#pragma once
// A grab reaction that plays one sound when its grabbable is taken and another when it is let go,
// on the template's audio source, overlapping whatever that source is already playing.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/serialization/FieldCodec.h"
#include "game/entities/interactive/GrabbableReactor.h"

namespace bonebox {

class GrabbableAudioPlayer : public GrabbableReactor {
 public:
  std::string_view Name() const override { return "PLAY GRAB AUDIO"; }

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_audioSource", &GrabbableAudioPlayer::_audioSource)
        .Field("_grabAudioClip", &GrabbableAudioPlayer::_grabAudioClip)
        .Field("_ungrabAudioClip", &GrabbableAudioPlayer::_ungrabAudioClip);
  }

 protected:
  void ReactOnGrab(const GrabData&) override { Play(_grabAudioClip); }
  void ReactOnUngrab(const GrabData&) override { Play(_ungrabAudioClip); }

 private:
  void Play(const engine::AssetRef<engine::AudioClip>& clip);

  engine::Handle<engine::AudioSource> _audioSource;
  engine::AssetRef<engine::AudioClip> _grabAudioClip;
  engine::AssetRef<engine::AudioClip> _ungrabAudioClip;
};

}  // namespace bonebox
