#pragma once
// A template's clip played once on a template's source; either may be missing.
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/serialization/FieldCodec.h"

namespace bonebox {

inline void PlayRangedClip(const engine::Handle<engine::AudioSource>& source, const engine::AssetRef<engine::AudioClip>& clip) {
  engine::AudioSource* player = source.Get();
  engine::AudioClip* sound = clip.get();
  // Clips from the asset store live for the run: the source only borrows them.
  if (player && sound) player->PlayOneShot(std::shared_ptr<engine::AudioClip>(sound, [](engine::AudioClip*) {}));
}

}  // namespace bonebox
