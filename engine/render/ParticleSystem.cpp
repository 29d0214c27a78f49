/*
 * Steps particles on the CPU once per Update. A step ages, moves and collides the live particles,
 * then emits what the schedule owes for the time passed, and last tells handlers about the hits.
 * New particles therefore first move in the next step, and handlers run after the particle loop is
 * done. Playing and emitting are separate states: a one-shot system stops emitting at its duration
 * but counts as playing until its last particle dies.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/VectorMath.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderRegistry.h"
#include "engine/serialization/Registration.h"

namespace engine {
namespace {

// Indexed, and re-read each time, because a handler may add components while we walk them.
void Notify(GameObject& target, const Handle<GameObject>& other) {
  for (size_t k = 0; k < target.components().size() && other; ++k)
    if (auto* h = dynamic_cast<IParticleCollisionHandler*>(target.components()[k].get())) h->OnParticleCollision(*other);
}

ParticleCollisionQuery& Query() {
  static ParticleCollisionQuery query;
  return query;
}

}  // namespace

void ParticleSystem::SetCollisionQuery(ParticleCollisionQuery query) { Query() = std::move(query); }

void ParticleSystem::Awake() {
  // Seeds even without playOnAwake, because Emit draws random numbers on a system that was never
  // played.
  _random.SetSeed(randomSeed);
  if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnEnable() { RenderRegistry::Add(RenderRegistry::Current().particleSystems, this); }
void ParticleSystem::OnDisable() { RenderRegistry::Remove(RenderRegistry::Current().particleSystems, this); }
void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

// The outer max turns a negative setting into 0; PlaySelf casts the result to size_t, where -1
// would ask for a huge reserve.
int ParticleSystem::particleCap() const { return std::max(0, std::min(maxParticles, QualitySettings::particleBudget())); }

void ParticleSystem::PlaySelf() {
  if (!_playing) {
    // A fresh run replays: same seed, same particles.
    _random.SetSeed(randomSeed);
    _time = 0;
    _emitCarry = 0;
  }
  _particles.reserve(static_cast<size_t>(particleCap()));
  _playing = true;
  _emitting = true;
}

void ParticleSystem::StopSelf(ParticleStopBehavior behavior) {
  _playing = false;
  _emitting = false;
  if (behavior == ParticleStopBehavior::StopEmittingAndClear) _particles.clear();
}

void ParticleSystem::Play(bool withChildren) {
  if (!withChildren) return PlaySelf();
  for (ParticleSystem* s : gameObject().GetComponentsInChildren<ParticleSystem>()) s->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  if (!withChildren) return StopSelf(behavior);
  for (ParticleSystem* s : gameObject().GetComponentsInChildren<ParticleSystem>(true)) s->StopSelf(behavior);
}

void ParticleSystem::Clear(bool withChildren) {
  if (!withChildren) {
    _particles.clear();
    return;
  }
  for (ParticleSystem* s : gameObject().GetComponentsInChildren<ParticleSystem>(true)) s->_particles.clear();
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (!withChildren) return _emitting || !_particles.empty();
  for (const ParticleSystem* s : gameObject().GetComponentsInChildren<ParticleSystem>(true))
    if (s->_emitting || !s->_particles.empty()) return true;
  return false;
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  // Checked for each particle, so a burst of 50 with room for 20 adds 20, and the other 30 are
  // dropped, not owed.
  if (static_cast<int>(_particles.size()) >= particleCap()) return;
  Vector3 position(0), direction(0, 0, 1);
  switch (shape) {
    case ParticleShapeType::Sphere: {
      direction = _random.OnUnitSphere();
      position = direction * (radius * _random.Value());
      break;
    }
    case ParticleShapeType::Cone: {
      const Vector2 disc = _random.InsideUnitCircle();
      position = Vector3(disc * radius, 0);
      // Points further out on the base lean further out, up to the cone's angle at the rim.
      const float spread = std::tan(glm::radians(std::clamp(angle, 0.0f, 89.0f)));
      // At angle 45 the spread is 1, so the rim point (1, 0) gives (1, 0, 1), 45 degrees off the
      // axis. The clamp to 89 keeps the tangent from running away near 90.
      direction = math::Normalize(Vector3(disc * spread, 1));
      break;
    }
    case ParticleShapeType::Box: {
      position = Vector3(_random.Range(-0.5f, 0.5f), _random.Range(-0.5f, 0.5f), _random.Range(-0.5f, 0.5f)) * boxSize;
      break;
    }
  }
  Particle p;
  p.startLifetime = p.remainingLifetime = std::max(startLifetime, 1e-3f);
  p.size = startSize;
  p.color = startColor;
  p.velocity = direction * startSpeed;
  p.position = position;
  // Converted once at birth, so a world-space particle does not follow the emitter afterwards,
  // while a local one does.
  if (simulationSpace == ParticleSimulationSpace::World) {
    p.position = transform().TransformPoint(position);
    p.velocity = transform().TransformDirection(p.velocity);
  }
  _particles.push_back(p);
}

void ParticleSystem::EmitFromSchedule(float from, float to) {
  for (const ParticleBurst& burst : bursts) {
    for (int c = 0; c < std::max(burst.cycles, 1); ++c) {
      const float t = burst.time + static_cast<float>(c) * burst.interval;
      // Half open, so a burst on the boundary between two steps fires once. Time 1, cycles 3 and
      // interval 0.5 give bursts at 1, 1.5 and 2.
      if (t >= from && t < to) Emit(burst.count);
    }
  }
  // At rate 10 with steps of 0.04 s the carry goes 0.4, 0.8, 1.2: the third step emits one and
  // keeps 0.2.
  _emitCarry += std::max(rateOverTime, 0.0f) * (to - from);
  const int owed = static_cast<int>(std::floor(_emitCarry));
  _emitCarry -= static_cast<float>(owed);
  Emit(owed);
}

void ParticleSystem::Collide(Particle& p, const Vector3& before) {
  const bool local = simulationSpace == ParticleSimulationSpace::Local;
  // The query takes world positions, so local particles are converted here and back at the end.
  const Vector3 from = local ? transform().TransformPoint(before) : before;
  const Vector3 to = local ? transform().TransformPoint(p.position) : p.position;
  ParticleCollisionHit hit;
  if (!Query()(from, to, collidesWith, hit)) return;
  const Vector3 n = math::Normalize(hit.normal);
  const Vector3 worldVelocity = local ? transform().TransformDirection(p.velocity) : p.velocity;
  if (sendCollisionMessages) {
    _collisionEvents.push_back({hit.point, n, worldVelocity, hit.colliderId, Handle<GameObject>(hit.object)});
  }
  // Split the velocity at the surface: the part into it bounces back scaled, the part along it
  // is damped.
  const Vector3 into = n * glm::dot(worldVelocity, n);
  const Vector3 along = worldVelocity - into;
  // With normal (0, 1, 0), velocity (3, -4, 0), dampen 0.5 and bounce 0.5, this gives (1.5, 2, 0).
  const Vector3 after = along * (1 - dampen) - into * bounce;
  // Just off the surface, so the next step's segment does not start on it; the rest of this step's
  // travel is dropped.
  const Vector3 rest = hit.point + n * 1e-3f;
  p.velocity = local ? transform().InverseTransformDirection(after) : after;
  p.position = local ? transform().InverseTransformPoint(rest) : rest;
  // A share of the start lifetime, not of what remains, so at 0.25 a particle survives at most
  // three hits.
  p.remainingLifetime -= lifetimeLoss * p.startLifetime;
}

void ParticleSystem::Simulate(float dt) {
  // Comes before the dt check, so a step of zero length also empties the list.
  _collisionEvents.clear();
  if (dt <= 0) return;

  Vector3 gravity(0, -kGravity * gravityModifier, 0);
  if (simulationSpace == ParticleSimulationSpace::Local) gravity = transform().InverseTransformDirection(gravity);
  // Calling an empty std::function throws, so Collide is only reached with a query installed.
  const bool collide = collisionEnabled && static_cast<bool>(Query());
  for (size_t i = 0; i < _particles.size();) {
    Particle& p = _particles[i];
    p.remainingLifetime -= dt;
    if (p.remainingLifetime <= 0) {
      // Order is not part of the look, so the dead swap with the last.
      p = _particles.back();
      _particles.pop_back();
      // The index stays put, so the particle just moved into this slot gets its own step.
      continue;
    }
    p.velocity += gravity * dt;
    const Vector3 before = p.position;
    p.position += p.velocity * dt;
    if (collide) Collide(p, before);
    if (p.remainingLifetime <= 0) {
      p = _particles.back();
      _particles.pop_back();
      continue;
    }
    ++i;
  }

  if (_emitting && emissionEnabled) {
    // With a zero span the looping case below would never end.
    const float span = std::max(duration, 1e-3f);
    float from = _time, to = _time + dt;
    // With span 5, _time 4.9 and dt 0.3, this emits for 4.9 to 5, then wraps and leaves 0 to 0.2
    // for the call after the loop.
    while (to >= span && _emitting) {
      EmitFromSchedule(from, span);
      if (!loop) {
        _emitting = false;
        _playing = !_particles.empty();
        break;
      }
      from = 0;
      to -= span;
    }
    if (_emitting) EmitFromSchedule(from, to);
    _time = _emitting ? to : span;
  } else if (_playing && !_emitting) {
    _playing = !_particles.empty();
  }
  if (!_emitting && _particles.empty()) _playing = false;

  if (!_collisionEvents.empty()) RaiseCollisions();
}

void ParticleSystem::RaiseCollisions() {
  Handle<GameObject> self(&gameObject());
  for (size_t i = 0; i < _collisionEvents.size(); ++i) {
    const Handle<GameObject> other = _collisionEvents[i].collider;
    // One message per object hit per frame, however many particles hit it.
    bool seen = false;
    for (size_t j = 0; j < i && !seen; ++j) seen = _collisionEvents[j].collider == other;
    if (seen || !other) continue;
    Notify(gameObject(), other);
    // Checked again, since a handler that just ran may have destroyed either object.
    if (self && other) Notify(*other, self);
  }
}

// The events last until the next Simulate, so a handler can call this from OnParticleCollision.
int ParticleSystem::GetCollisionEvents(const GameObject& other, std::vector<ParticleCollisionEvent>& out) const {
  int count = 0;
  for (const ParticleCollisionEvent& e : _collisionEvents) {
    if (e.collider.Get() != &other) continue;
    out.push_back(e);
    ++count;
  }
  return count;
}

}  // namespace engine

ENGINE_REGISTER_COMPONENT(engine::ParticleSystem, "engine.ParticleSystem")
