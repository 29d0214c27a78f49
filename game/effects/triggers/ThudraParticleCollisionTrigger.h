#pragma once
// Effects for particles that hit colliders. On an emitting system (`_particles` set) it plays the
// hits of that system's particles on its main target; on an object hit by particles it plays them
// on the hit object. Each callback counts once against the per-step limit, however many events.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/ParticleSystem.h"
#include "game/effects/triggers/ThudraTriggerBase.h"

namespace bonebox {

class ThudraParticleCollisionTrigger : public ThudraTriggerBase<ThudraCollisionWrapper, ThudraContactPoint>,
                                       public engine::IParticleCollisionHandler {
 public:
  ThudraParticleCollisionTrigger() { collisionEvents.reserve(32); }

  engine::ParticleSystem* Particles() const { return _particles.Get(); }
  void SetParticles(engine::ParticleSystem* particles) { _particles = particles; }

  void OnParticleCollision(engine::GameObject& other) override;

  template <class L>
  static void DeclareFields(L& f) {
    ThudraTriggerBase<ThudraCollisionWrapper, ThudraContactPoint>::DeclareFields(f);
    f.Field("particles", &ThudraParticleCollisionTrigger::_particles);
  }

 private:
  void ProcessEvent(const engine::ParticleCollisionEvent& event, engine::GameObject& other);

  engine::Handle<engine::ParticleSystem> _particles;
  std::vector<engine::ParticleCollisionEvent> collisionEvents;
};

}  // namespace bonebox
