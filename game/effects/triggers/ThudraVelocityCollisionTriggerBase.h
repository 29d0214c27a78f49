#pragma once
// Hit data from the change of the body's own velocity in the collision: a blend between the
// plain relative velocity and the velocity the body lost.
#include "game/effects/core/ThudraRigidbodyWrapper.h"
#include "game/effects/triggers/ThudraCollisionTriggerBases.h"

namespace bonebox {

class ThudraVelocityCollisionTriggerBase : public ThudraTriggerBase<ThudraCollisionWrapper, ThudraContactPoint> {
 public:
  float VelocityChangeInfluence() const { return _velocityChangeInfluence; }
  void SetVelocityChangeInfluence(float v) { _velocityChangeInfluence = v; }

  // Makes the body wrapper. The main target is left unflagged here, so a target set in the
  // template counts only once it is assigned again; until then the parent search finds objects.
  void Awake() override;

  template <class L>
  static void DeclareFields(L& f) {
    ThudraTriggerBase<ThudraCollisionWrapper, ThudraContactPoint>::DeclareFields(f);
    f.Field("velocityChangeInfluence", &ThudraVelocityCollisionTriggerBase::_velocityChangeInfluence);
  }

 protected:
  void buildInteractionData(IThudraObject* target, const ThudraCollisionWrapper& collision,
                            const ThudraContactPoint& contact, const VelocityData& myVelocityData,
                            const VelocityData& otherVelocityData, const std::optional<ThudraTagMask>& tagMask,
                            float compositionValue) override;

 private:
  float _velocityChangeInfluence = 1;
  ThudraRigidbodyWrapper rigidbodyWrapper;
};

}  // namespace bonebox
