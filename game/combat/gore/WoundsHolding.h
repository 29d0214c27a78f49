#pragma once
// Makes the character press its left hand on the body part that was just hurt: the hand's IK
// target moves onto the wound, parented to the part's visual bone, and the effector's weights go
// to 1 and stay there, so the hand keeps reaching for the last wound.
//
// A damage that says nowhere (no collider and a zero position: falls, bleed-outs, blasts) has no
// wound to hold, so it is passed over rather than sending the hand to the world's origin.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ik/FullBodyIK.h"
#include "engine/serialization/FieldCodec.h"
#include "game/combat/bodyparts/HumanBodyPart.h"

namespace bonebox {

class WoundsHolding : public engine::Component {
 public:
  static constexpr float kHandOffset = 0.1f;

  void OnEnable() override;
  void OnDisable() override { Unsubscribe(); }
  void OnDestroy() override { Unsubscribe(); }

  void Configure(engine::Transform* leftHandTarget, engine::FullBodyIK* fullBody, std::vector<HumanBodyPart*> parts);

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_leftHandIKTarget", &WoundsHolding::_leftHandIKTarget);
    f.Field("_fullBody", &WoundsHolding::_fullBody);
    f.Field("_humanBodyParts", &WoundsHolding::_humanBodyParts);
  }

 private:
  void Hold(HumanBodyPart& part, const Damage& damage);
  void Unsubscribe();

  engine::Handle<engine::Transform> _leftHandIKTarget;
  engine::Handle<engine::FullBodyIK> _fullBody;
  std::vector<engine::Handle<HumanBodyPart>> _humanBodyParts;
  struct Subscription {
    engine::Handle<HumanBodyPart> part;
    engine::SubscriptionToken token;
  };
  std::vector<Subscription> _tokens;
};

}  // namespace bonebox
