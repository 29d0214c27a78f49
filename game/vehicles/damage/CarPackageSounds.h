#pragma once
// The car package's sound set, on the root of a car built from the package's parts: the shard
// sounds its glass panes play when they break, one clip per kind, played at the pane.
#include <utility>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Types.h"
#include "engine/serialization/FieldCodec.h"

namespace bonebox::Korvel {

class CarPackageSounds : public engine::Component {
 public:
  // A kind with no clip plays nothing.
  void PlayGlassShards(int kind, const engine::Vector3& position);
  void SetSounds(engine::AudioSource* source, std::vector<engine::AssetRef<engine::AudioClip>> glassShards) {
    _source = source;
    _glassShards = std::move(glassShards);
  }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_source", &CarPackageSounds::_source);
    f.Field("_glassShards", &CarPackageSounds::_glassShards);
  }

 private:
  engine::Handle<engine::AudioSource> _source;
  std::vector<engine::AssetRef<engine::AudioClip>> _glassShards;
};

}  // namespace bonebox::Korvel
