#pragma once
// A glass pane of the car package's vehicles. Its death swaps the glass slot of its renderer for
// the broken-glass material (or hides the renderer when there is none), shows and plays the
// shards and plays a shard sound; a restore puts the pane back. The shard sound comes from the
// car package's own sound set on a car above the pane (CarPackageSounds): the kind names which.
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Handle.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RendererComponent.h"
#include "engine/serialization/FieldCodec.h"
#include "game/vehicles/damage/DamageableObject.h"

namespace bonebox::Korvel {

class CarPackageSounds;

class GlassDO : public DamageableObject {
 public:
  void InitDamageObject() override;
  void DoDeath() override;
  void RestoreObject() override;

  // For panes assembled in code, before the pane wakes.
  void SetGlass(engine::Material* broken, int materialIndex, engine::ParticleSystem* shards, int soundKind) {
    _brokenGlassMaterial = engine::AssetRef<engine::Material>(broken, "");
    _glassMaterialIndex = materialIndex;
    _shardsParticles = shards;
    _soundShardsType = soundKind;
  }

  template <class L>
  static void DeclareFields(L& f) {
    DamageableObject::DeclareFields(f);
    f.Field("BrokenGlassMaterial", &GlassDO::_brokenGlassMaterial);
    f.Field("ShardsParticles", &GlassDO::_shardsParticles);
    f.Field("GlassMaterialIndex", &GlassDO::_glassMaterialIndex);
    f.Field("SoundShardsType", &GlassDO::_soundShardsType);
  }

 private:
  engine::AssetRef<engine::Material> _brokenGlassMaterial;
  engine::Handle<engine::ParticleSystem> _shardsParticles;
  int _glassMaterialIndex = 0;
  int _soundShardsType = 0;

  bool _glassInited = false;
  engine::Handle<engine::RendererComponent> _renderer;
  std::vector<engine::Material*> _materials;
  engine::Material* _defaultGlassMaterial = nullptr;
  engine::Handle<CarPackageSounds> _sounds;
};

}  // namespace bonebox::Korvel
