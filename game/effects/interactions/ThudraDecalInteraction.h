/*
 * Holds the settings that decide when a contact leaves a decal and which template it uses.
 * GetInteractionResult checks a contact against them and copies the template and interval settings
 * into a result; it places no decal itself. Preload can be called beforehand to set up the pools
 * this needs.
 */
#pragma once
// A mark on the surface that was hit; slides and rolls can leave a trail of marks.
#include "engine/serialization/FieldCodec.h"
#include "game/effects/core/EffectTemplate.h"
#include "game/effects/core/InteractionResult.h"
#include "game/effects/core/Range.h"
#include "game/effects/core/ThudraInteraction.h"

namespace bonebox {

class ThudraDecalInteraction : public ThudraInteractionBase {
 public:
  // Names the pool of results. Creation in Preload and lookup in GetInteractionResult must agree
  // on it, so both use this constant.
  static constexpr const char* interactionResultPoolKey = "DecalInteractionResult";

  // Null means that this contact leaves no mark, or that no pooled result could be had.
  IInteractionResult* GetInteractionResult(const IInteractionData& interactionData) override;
  void Preload() override;

  float MinimumVelocity() const { return _minimumVelocity; }
  void SetMinimumVelocity(float v) { _minimumVelocity = v; }
  float CollisionNormalInfluence() const { return _collisionNormalInfluence; }
  void SetCollisionNormalInfluence(float v) { _collisionNormalInfluence = v; }
  const EffectTemplate& DecalPrefab() const { return _decalPrefab; }
  void SetDecalPrefab(const EffectTemplate& prefab) { _decalPrefab = prefab; }
  Range CreationInterval() const { return _creationInterval; }
  void SetCreationInterval(Range v) { _creationInterval = v; }
  InteractionIntervalType CreationIntervalType() const { return _creationIntervalType; }
  void SetCreationIntervalType(InteractionIntervalType v) { _creationIntervalType = v; }
  bool CreateOnCollision() const { return _createOnCollision; }
  void SetCreateOnCollision(bool v) { _createOnCollision = v; }
  bool CreateOnSlide() const { return _createOnSlide; }
  void SetCreateOnSlide(bool v) { _createOnSlide = v; }
  bool CreateOnRoll() const { return _createOnRoll; }
  void SetCreateOnRoll(bool v) { _createOnRoll = v; }

  // The strings name the fields for the serializer, so renaming one also affects data stored under
  // the old name.
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("minimumVelocity", &ThudraDecalInteraction::_minimumVelocity);
    f.Field("collisionNormalInfluence", &ThudraDecalInteraction::_collisionNormalInfluence);
    f.Field("decalPrefab", &ThudraDecalInteraction::_decalPrefab);
    f.Field("creationInterval", &ThudraDecalInteraction::_creationInterval);
    f.Field("creationIntervalType", &ThudraDecalInteraction::_creationIntervalType);
    f.Field("createOnCollision", &ThudraDecalInteraction::_createOnCollision);
    f.Field("createOnSlide", &ThudraDecalInteraction::_createOnSlide);
    f.Field("createOnRoll", &ThudraDecalInteraction::_createOnRoll);
  }

 private:
  bool shouldCreate(int32_t interactionType) const;

  // Compared with the collision intensity, which also depends on the normal influence below, not
  // with the raw speed.
  float _minimumVelocity = 2;
  float _collisionNormalInfluence = 1;
  EffectTemplate _decalPrefab;
  // Both ends are equal, so the default spacing is a fixed 0.5, measured as a distance because of
  // the type below. This class just passes the pair on in the result.
  Range _creationInterval{0.5f, 0.5f};
  InteractionIntervalType _creationIntervalType = InteractionIntervalType::Distance;
  bool _createOnCollision = true;
  // Trails are opt-in: with these defaults a slide or roll yields no result, whatever its
  // intensity.
  bool _createOnSlide = false;
  bool _createOnRoll = false;
};

}  // namespace bonebox
