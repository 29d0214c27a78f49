#pragma once
// A pooled particle effect: the particle systems on a template's object and its children, placed
// at the contact and turned by the normal and/or the velocity. A copy goes back to its pool once
// none of its systems is alive.
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Types.h"
#include "engine/render/ParticleSystem.h"
#include "game/effects/core/AlignmentAxis.h"
#include "game/effects/core/PoolTypes.h"
#include "game/effects/core/PooledObject.h"

namespace bonebox {

class ParticleInteractionResult;

class ThudraParticlesBase : public PooledObject {
 public:
  virtual int PoolSize() const = 0;
  virtual void SetPoolSize(int size) = 0;
  virtual ObjectPoolFallbackMode PoolFallbackMode() const = 0;
  virtual void SetPoolFallbackMode(ObjectPoolFallbackMode mode) = 0;
  virtual void EmitParticles(const ParticleInteractionResult& interactionResult, const engine::Vector3& point,
                             const engine::Vector3& normal) = 0;
  virtual void UpdateTransform(const engine::Vector3& point, const engine::Vector3& normal,
                               const engine::Vector3& velocity) = 0;
  // Stops emitting; particles already out live on.
  virtual void Stop() = 0;
};

enum class ParticleRotationMode { AlignToNormal = 0, AlignToVelocity = 1, AlignToNormalAndVelocity = 2, NoRotation = 3 };

class ThudraParticles : public ThudraParticlesBase {
 public:
  // After every burst, once the systems were restarted (the blood splatter listens).
  engine::Event<ThudraParticles&> Emmited;

  int PoolSize() const override { return _poolSize; }
  void SetPoolSize(int size) override { _poolSize = size; }
  ObjectPoolFallbackMode PoolFallbackMode() const override { return _poolFallbackMode; }
  void SetPoolFallbackMode(ObjectPoolFallbackMode mode) override { _poolFallbackMode = mode; }
  ParticleRotationMode RotationMode() const { return _rotationMode; }
  void SetRotationMode(ParticleRotationMode mode) { _rotationMode = mode; }
  AlignmentAxis Axis() const { return _axis; }
  void SetAxis(AlignmentAxis axis) { _axis = axis; }

  void EmitParticles(const ParticleInteractionResult& interactionResult, const engine::Vector3& point,
                     const engine::Vector3& normal) override;
  void UpdateTransform(const engine::Vector3& point, const engine::Vector3& normal, const engine::Vector3& velocity) override;
  void Stop() override;
  bool AnySystemAlive() const;

  void Awake() override;
  void Update() override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("rotationMode", &ThudraParticles::_rotationMode);
    f.Field("axis", &ThudraParticles::_axis);
    f.Field("poolSize", &ThudraParticles::_poolSize);
    f.Field("poolFallbackMode", &ThudraParticles::_poolFallbackMode);
  }

 private:
  ParticleRotationMode _rotationMode = ParticleRotationMode::AlignToNormal;
  AlignmentAxis _axis = AlignmentAxis::ZUp;
  int _poolSize = 50;
  ObjectPoolFallbackMode _poolFallbackMode = ObjectPoolFallbackMode::LowerPriority;
  std::vector<engine::Handle<engine::ParticleSystem>> particles;
};

}  // namespace bonebox
