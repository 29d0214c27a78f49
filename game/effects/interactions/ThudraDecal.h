/*
 * Defines the decal copy that the decal pool hands out and the settings its template carries. A
 * copy is retrieved, then set up at a contact, where it may register with a manager on the object
 * that was hit, and is finally made available again. The handle to that manager is the link that
 * Detach undoes, so a decal is listed with at most one manager at a time. Placement ends by
 * raising an event to which other components can react.
 */
#pragma once
// A pooled decal: a mark placed a little above the surface, turned to it, scaled at random and
// attached to the object that was hit so that it moves with it. Decals never expire on their own.
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Types.h"
#include "game/effects/core/AlignmentAxis.h"
#include "game/effects/core/PoolTypes.h"
#include "game/effects/core/PooledObject.h"

namespace bonebox {

class DecalInteractionResult;
class ThudraDecalManager;

// The pool and the manager know decals by this base alone; the pool reads the size and fallback
// mode from the template before it makes copies.
class ThudraDecalBase : public PooledObject {
 public:
  virtual int PoolSize() const = 0;
  virtual void SetPoolSize(int size) = 0;
  virtual ObjectPoolFallbackMode PoolFallbackMode() const = 0;
  virtual void SetPoolFallbackMode(ObjectPoolFallbackMode mode) = 0;
  virtual void SetupDecal(const DecalInteractionResult& interactionResult, const engine::Vector3& point,
                          const engine::Vector3& normal) = 0;
};

// The random mode adds a turn of 0 to 360 degrees about the decal's Y axis when the alignment axis
// is YUp or YDown, and about Z otherwise. The velocity mode uses the velocity of the original
// contact.
enum class DecalRotationMode { AlignToNormalRandom = 0, AlignToNormalAndVelocity = 1, AlignToNormalOnly = 2 };

class ThudraDecal : public ThudraDecalBase {
 public:
  // Raised last in SetupDecal, so subscribers see the final position, scale, rotation and parent.
  engine::Event<ThudraDecal&> DecalPlaced;

  int PoolSize() const override { return _poolSize; }
  void SetPoolSize(int size) override { _poolSize = size; }
  ObjectPoolFallbackMode PoolFallbackMode() const override { return _poolFallbackMode; }
  void SetPoolFallbackMode(ObjectPoolFallbackMode mode) override { _poolFallbackMode = mode; }
  float DecalDistance() const { return _decalDistance; }
  void SetDecalDistance(float d) { _decalDistance = d; }
  engine::Vector2 DecalScaleRange() const { return _decalScaleRange; }
  void SetDecalScaleRange(engine::Vector2 range) { _decalScaleRange = range; }
  DecalRotationMode RotationMode() const { return _rotationMode; }
  void SetRotationMode(DecalRotationMode mode) { _rotationMode = mode; }
  AlignmentAxis Axis() const { return _axis; }
  void SetAxis(AlignmentAxis axis) { _axis = axis; }
  bool ParentToObject() const { return _parentToObject; }
  void SetParentToObject(bool v) { _parentToObject = v; }
  // Null while the decal isn't attached to an object.
  ThudraDecalManager* ParentObject() const { return parentObject.Get(); }

  // Both first take the decal off the manager of the object it sat on.
  void Retrieve(int32_t priority) override;
  void MakeAvailable() override;
  void SetupDecal(const DecalInteractionResult& interactionResult, const engine::Vector3& point,
                  const engine::Vector3& normal) override;

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("decalDistance", &ThudraDecal::_decalDistance);
    f.Field("decalScaleRange", &ThudraDecal::_decalScaleRange);
    f.Field("rotationMode", &ThudraDecal::_rotationMode);
    f.Field("axis", &ThudraDecal::_axis);
    f.Field("parentToObject", &ThudraDecal::_parentToObject);
    f.Field("poolSize", &ThudraDecal::_poolSize);
    f.Field("poolFallbackMode", &ThudraDecal::_poolFallbackMode);
  }

 private:
  // Removes the decal from its manager's list and clears the handle, so a second call does
  // nothing.
  void Detach();

  // Offset along the surface normal: a hit at height 2 on level ground puts the decal at 2.01.
  float _decalDistance = 0.01f;
  engine::Vector2 _decalScaleRange{0};  // every template sets it; 0..0 draws nothing
  DecalRotationMode _rotationMode = DecalRotationMode::AlignToNormalRandom;
  AlignmentAxis _axis = AlignmentAxis::ZDown;
  // When false, or when the contact has no other object, the decal goes under its original parent
  // and no manager is involved.
  bool _parentToObject = true;
  int _poolSize = 50;
  // Decals all ask with priority 0, so priority can't rank one above another.
  ObjectPoolFallbackMode _poolFallbackMode = ObjectPoolFallbackMode::Oldest;
  engine::Handle<ThudraDecalManager> parentObject;
};

}  // namespace bonebox
