#pragma once
// A car window. Every hit that reaches its damage sender moves it one step on: three crack states
// (each with its own look and sound), then it shatters (gone from view and from the physics,
// shards and a breaking sound). Crashes that take its float health to zero, the car's
// destruction and a driver thrown through the windscreen shatter it at once.
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/serialization/FieldCodec.h"
#include "game/combat/damage/Damage.h"
#include "game/combat/damage/DamageSender.h"
#include "game/vehicles/damage/DamageableObject.h"

namespace bonebox {


class DamageableGlass : public Korvel::DamageableObject {
 public:
  static constexpr int kCrackSteps = 3;

  // One crack step: its look and its sound.
  struct DamageState {
    float Health = 0;  // authored with the state; the steps go by hits, not by health
    std::vector<engine::AssetRef<engine::Material>> Materials;
    engine::AssetRef<engine::AudioClip> Clip;

    template <class L>
    static void DeclareFields(L& f) {
      f.Field("Health", &DamageState::Health);
      f.Field("Materials", &DamageState::Materials);
      f.Field("Clip", &DamageState::Clip);
    }
  };

  // 0 whole, 1..3 cracked, 4 shattered.
  int Damaged() const { return _damaged; }
  bool Shattered() const { return _damaged >= kCrackSteps + 1; }

  void OnEnable() override;
  void OnDisable() override;
  void DoDeath() override;

  // For windows assembled in code; resubscribes on the next enable.
  void SetParts(engine::MeshRenderer* renderer, engine::Collider* collider, DamageSender* sender) {
    _glassRenderer = renderer;
    _meshCollider = collider;
    _damageSender = sender;
  }
  // One hit on the glass, whatever its amount.
  void OnDamageTaked(const Damage& damage);

  template <class L>
  static void DeclareFields(L& f) {
    Korvel::DamageableObject::DeclareFields(f);
    f.Field("_glassRenderer", &DamageableGlass::_glassRenderer);
    f.Field("_glassSource", &DamageableGlass::_glassSource);
    f.Field("_destroyGlassParticles", &DamageableGlass::_destroyGlassParticles);
    f.Field("_destroyGlassClips", &DamageableGlass::_destroyGlassClips);
    f.Field("_damageStates", &DamageableGlass::_damageStates);
    f.Field("_meshCollider", &DamageableGlass::_meshCollider);
    f.Field("_damageSender", &DamageableGlass::_damageSender);
  }

 private:
  void Shatter();

  engine::Handle<engine::MeshRenderer> _glassRenderer;
  engine::Handle<engine::AudioSource> _glassSource;
  engine::Handle<engine::ParticleSystem> _destroyGlassParticles;
  std::vector<engine::AssetRef<engine::AudioClip>> _destroyGlassClips;
  std::vector<DamageState> _damageStates;
  engine::Handle<engine::Collider> _meshCollider;
  engine::Handle<DamageSender> _damageSender;
  int _damaged = 0;
  engine::SubscriptionToken _token;
  engine::Random _random;
};

}  // namespace bonebox
