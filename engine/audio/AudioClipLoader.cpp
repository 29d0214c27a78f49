// Sounds by address: "Sounds/Effects/Thud" is content/Sounds/Effects/Thud.wav.
#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

// Registration happens as a side effect of initialising this constant.
[[maybe_unused]] const bool kRegistered = AssetStore::RegisterDefaultLoader<AudioClip>(
    [](const std::string& address, AssetStore& store) -> Result<std::unique_ptr<Asset>> {
      const auto path = store.ResolvePath(address, {".wav"});
      if (path.empty()) return Error{"No sound at address \"" + address + "\""};
      auto clip = AudioClip::FromWavFile(path);
      if (!clip) return Error{clip.error()};
      const AudioClip& c = **clip;
      // A shared_ptr cannot give up its object, so the samples are copied into a new clip for the
      // unique_ptr; that clip is named by the address, not the file stem.
      return std::unique_ptr<Asset>(std::make_unique<AudioClip>(address, c.samples(), c.channels(), c.frequency()));
    });

}  // namespace
}  // namespace engine
