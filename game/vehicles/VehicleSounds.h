#pragma once
// Playing a template's clip once on a template's source; either may be missing.
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/serialization/FieldCodec.h"

namespace bonebox {

inline void PlayClipOnce(engine::AudioSource* source, engine::AudioClip* clip) {
  // Clips from the asset store live for the run: the source only borrows them.
  if (source && clip) source->PlayOneShot(std::shared_ptr<engine::AudioClip>(clip, [](engine::AudioClip*) {}));
}

inline void PlayClipOnce(const engine::Handle<engine::AudioSource>& source, const engine::AssetRef<engine::AudioClip>& clip) {
  PlayClipOnce(source.Get(), clip.get());
}

}  // namespace bonebox
