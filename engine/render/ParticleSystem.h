#pragma once
// A deterministic CPU particle system: the same seed and the same frame deltas give the same
// particles. Emission by rate and bursts from a sphere, cone or box; lifetime, start speed,
// size and colour; gravity; world or local simulation space. Collision asks a ray query that the
// physics module installs (`SetCollisionQuery`), and reports each hit to the
// IParticleCollisionHandler components on the emitter's object (naming the object hit) and on
// the object hit (naming the emitter's object).
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/serialization/FieldCodec.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Random.h"
#include "engine/math/Types.h"

namespace engine {

class GameObject;
class Material;

struct Particle {
  Vector3 position{0};  // in the simulation space
  Vector3 velocity{0};
  float startLifetime = 1;
  float remainingLifetime = 1;
  float size = 1;
  Color color = Color::white;
};

struct ParticleBurst {
  float time = 0;
  int count = 10;
  int cycles = 1;
  float interval = 0.01f;
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("time", &ParticleBurst::time);
    f.Field("count", &ParticleBurst::count);
    f.Field("cycles", &ParticleBurst::cycles);
    f.Field("interval", &ParticleBurst::interval);
  }
};

enum class ParticleShapeType { Sphere, Cone, Box };
enum class ParticleSimulationSpace { Local, World };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

// What a collision query reports for a segment that hits something.
struct ParticleCollisionHit {
  Vector3 point{0};
  Vector3 normal{0, 1, 0};
  int colliderId = 0;
  GameObject* object = nullptr;
};

struct ParticleCollisionEvent {
  Vector3 intersection{0};
  Vector3 normal{0};
  Vector3 velocity{0};  // the particle's velocity as it hit
  int colliderId = 0;
  Handle<GameObject> collider;
};

class IParticleCollisionHandler {
 public:
  virtual ~IParticleCollisionHandler() = default;
  // On the emitter's object `other` is the object hit; on the object hit it is the emitter's.
  virtual void OnParticleCollision(GameObject& other) = 0;
};

using ParticleCollisionQuery =
    std::function<bool(Vector3 from, Vector3 to, int mask, ParticleCollisionHit& hit)>;

class ParticleSystem : public Component {
 public:
  // The world's gravity the modifier scales (m/s^2, down).
  static constexpr float kGravity = 9.81f;

  // Installed by the physics module; empty means particles pass through everything.
  static void SetCollisionQuery(ParticleCollisionQuery query);

  // Main.
  float duration = 5;
  bool loop = true;
  bool playOnAwake = true;
  float startLifetime = 5;
  float startSpeed = 5;
  float startSize = 1;
  Color startColor = Color::white;
  float gravityModifier = 0;
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
  int maxParticles = 1000;
  uint32_t randomSeed = 1;
  // Emission.
  bool emissionEnabled = true;
  float rateOverTime = 10;
  std::vector<ParticleBurst> bursts;
  // Shape, in the emitter's space; a cone opens along +Z.
  ParticleShapeType shape = ParticleShapeType::Cone;
  float radius = 1;
  float angle = 25;  // degrees, cone only
  Vector3 boxSize{1};
  // Collision.
  bool collisionEnabled = false;
  int collidesWith = ~0;
  float bounce = 0.5f;         // kept share of the speed into the surface
  float dampen = 0;            // lost share of the speed along the surface
  float lifetimeLoss = 0;      // share of the start lifetime lost per hit
  bool sendCollisionMessages = true;
  // Drawing.
  Material* material = nullptr;  // not owned; the renderer's default particle look when null
  // The material as an asset reference, for templates.
  AssetRef<Material> materialRef() const { return AssetRef<Material>(material, material ? material->address() : std::string()); }
  void SetMaterialRef(AssetRef<Material> ref) { material = ref.get(); }

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  void Clear(bool withChildren = true);
  // Emitting, or any particle still alive (here or, with children, below).
  bool IsAlive(bool withChildren = true) const;
  // Emits `count` particles now, playing or not.
  void Emit(int count);
  bool isPlaying() const { return _playing; }
  bool isEmitting() const { return _emitting; }
  int particleCount() const { return static_cast<int>(_particles.size()); }
  float time() const { return _time; }
  std::span<const Particle> particles() const { return _particles; }
  // The most particles alive at once: maxParticles, capped by the quality level's budget.
  int particleCap() const;

  // Advances the system by `dt` seconds; the engine calls it from Update with Time::deltaTime.
  void Simulate(float dt);

  // This frame's collisions with `other` (the object hit), appended to `out`; gives the count.
  int GetCollisionEvents(const GameObject& other, std::vector<ParticleCollisionEvent>& out) const;
  std::span<const ParticleCollisionEvent> collisionEvents() const { return _collisionEvents; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Property("material", &ParticleSystem::materialRef, &ParticleSystem::SetMaterialRef);
    f.Field("duration", &ParticleSystem::duration);
    f.Field("loop", &ParticleSystem::loop);
    f.Field("playOnAwake", &ParticleSystem::playOnAwake);
    f.Field("startLifetime", &ParticleSystem::startLifetime);
    f.Field("startSpeed", &ParticleSystem::startSpeed);
    f.Field("startSize", &ParticleSystem::startSize);
    f.Field("startColor", &ParticleSystem::startColor);
    f.Field("gravityModifier", &ParticleSystem::gravityModifier);
    f.Field("simulationSpace", &ParticleSystem::simulationSpace);
    f.Field("maxParticles", &ParticleSystem::maxParticles);
    f.Field("randomSeed", &ParticleSystem::randomSeed);
    f.Field("emissionEnabled", &ParticleSystem::emissionEnabled);
    f.Field("rateOverTime", &ParticleSystem::rateOverTime);
    f.Field("bursts", &ParticleSystem::bursts);
    f.Field("shape", &ParticleSystem::shape);
    f.Field("radius", &ParticleSystem::radius);
    f.Field("angle", &ParticleSystem::angle);
    f.Field("boxSize", &ParticleSystem::boxSize);
    f.Field("collisionEnabled", &ParticleSystem::collisionEnabled);
    f.Field("collidesWith", &ParticleSystem::collidesWith);
    f.Field("bounce", &ParticleSystem::bounce);
    f.Field("dampen", &ParticleSystem::dampen);
    f.Field("lifetimeLoss", &ParticleSystem::lifetimeLoss);
    f.Field("sendCollisionMessages", &ParticleSystem::sendCollisionMessages);
  }

 private:
  void PlaySelf();
  void StopSelf(ParticleStopBehavior behavior);
  void EmitOne();
  void EmitFromSchedule(float from, float to);
  void Collide(Particle& p, const Vector3& before);
  void RaiseCollisions();

  std::vector<Particle> _particles;
  std::vector<ParticleCollisionEvent> _collisionEvents;
  Random _random;
  float _time = 0;
  float _emitCarry = 0;  // fraction of a particle owed by the rate
  bool _playing = false;
  bool _emitting = false;
};

}  // namespace engine
