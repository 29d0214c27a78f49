#include "game/entities/interactive/GrabbableAudioPlayer.h"

#include "engine/serialization/Registration.h"

namespace bonebox {

void GrabbableAudioPlayer::Play(const engine::AssetRef<engine::AudioClip>& clip) {
  engine::AudioSource* source = _audioSource.Get();
  if (!source || !clip) return;
  // Clips from the asset store live for the run: the source only borrows this one.
  source->PlayOneShot(std::shared_ptr<engine::AudioClip>(clip.get(), [](engine::AudioClip*) {}));
}

}  // namespace bonebox

ENGINE_REGISTER_TYPE(bonebox::GrabbableAudioPlayer, "bonebox.GrabbableAudioPlayer", bonebox::IReactor<bonebox::IGrabbable>)
