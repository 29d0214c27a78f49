/*
 * Counts hits in _damaged and lets that counter choose between a new crack look and shattering.
 * Hits arrive through a subscription to the damage sender that lasts while the component is
 * enabled, and the amount of damage is ignored. DoDeath skips the counting and goes straight to
 * Shatter.
 */
#include "game/vehicles/parts/DamageableGlass.h"

#include "engine/serialization/Registration.h"
#include "game/combat/damage/DamageSender.h"
#include "game/vehicles/VehicleSounds.h"

namespace bonebox {

void DamageableGlass::OnEnable() {
  if (DamageSender* sender = _damageSender.Get())
    _token = sender->OnDamageTaked.Subscribe([this](Damage damage, DamageSender*) { OnDamageTaked(damage); });
}

void DamageableGlass::OnDisable() {
  if (DamageSender* sender = _damageSender.Get()) sender->OnDamageTaked.Unsubscribe(_token);
  _token = {};
}

void DamageableGlass::OnDamageTaked(const Damage&) {
  // Hits one to three find the counter at 0, 1 and 2 and show that state; the fourth finds 3 and
  // shatters; later ones find 4 and do nothing.
  if (_damaged < kCrackSteps) {
    // With fewer than three authored states the step still counts, only without look or sound.
    if (static_cast<size_t>(_damaged) < _damageStates.size()) {
      const DamageState& state = _damageStates[static_cast<size_t>(_damaged)];
      if (engine::MeshRenderer* renderer = _glassRenderer.Get()) {
        std::vector<engine::Material*> materials;
        for (const auto& m : state.Materials) materials.push_back(m.get());
        // A state without materials leaves the current ones on the glass.
        if (!materials.empty()) renderer->SetSharedMaterials(std::move(materials));
      }
      PlayClipOnce(_glassSource, state.Clip);
    }
    ++_damaged;
  } else if (_damaged == kCrackSteps) {
    Shatter();
    _damaged = kCrackSteps + 1;
  }
}

void DamageableGlass::Shatter() {
  if (engine::MeshRenderer* renderer = _glassRenderer.Get()) renderer->SetEnabled(false);
  if (engine::Collider* collider = _meshCollider.Get()) collider->SetEnabled(false);
  if (engine::ParticleSystem* particles = _destroyGlassParticles.Get()) particles->Play();
  if (!_destroyGlassClips.empty())
    PlayClipOnce(_glassSource.Get(),
                 _destroyGlassClips[static_cast<size_t>(_random.Range(0, static_cast<int>(_destroyGlassClips.size())))].get());
}

void DamageableGlass::DoDeath() {
  // The next hit after this finds the counter at the shattering step and plays it once more.
  _damaged = kCrackSteps;
  Shatter();
  Korvel::DamageableObject::DoDeath();
}

ENGINE_REGISTER_TYPE(DamageableGlass, "bonebox.DamageableGlass", ::engine::Component, Korvel::DamageableObject)

}  // namespace bonebox
