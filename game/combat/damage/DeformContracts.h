#pragma once
// One request to dent something soft, and what can take it: the older explosion deformer builds
// one per contact and hands it to the IDeformable on the contact's body.
#include "engine/core/Asset.h"
#include "engine/core/Event.h"
#include "engine/math/Types.h"

namespace bonebox {

struct DeformingData {
  float DeformRadius = 0;
  float DeformForce = 0;
  float DeformNoiseScale = 0;
  engine::Vector3 DeformPosition{0};
  engine::Vector3 DeformDirection{0};
  // Not set by the constructor; left for the receiver.
  float DeformDistanceLimit = 0;

  DeformingData() = default;
  DeformingData(float force, float radius, float noiseScale, const engine::Vector3& position,
                const engine::Vector3& direction)
      : DeformRadius(radius), DeformForce(force), DeformNoiseScale(noiseScale), DeformPosition(position),
        DeformDirection(direction) {}
};

// A dent preset shared by the templates that name it.
class DeformParameters : public engine::Asset {
 public:
  float DeformRadius() const { return _deformRadius; }
  float DeformForce() const { return _deformForce; }
  float DeformNoiseScale() const { return _deformNoiseScale; }

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_deformRadius", &DeformParameters::_deformRadius);
    f.Field("_deformForce", &DeformParameters::_deformForce);
    f.Field("_deformNoiseScale", &DeformParameters::_deformNoiseScale);
  }

 private:
  float _deformRadius = 0;
  float _deformForce = 0;
  float _deformNoiseScale = 0;
};

class IDeformable {
 public:
  virtual ~IDeformable() = default;
  engine::Event<IDeformable*, const DeformingData&> DeformSignal;
  virtual void Deform(const DeformingData& data) = 0;
};

}  // namespace bonebox
