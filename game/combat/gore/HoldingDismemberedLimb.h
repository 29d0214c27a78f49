/*
 * Pairs the state of two arms with a list of watched limbs: an arm knows its own limb and the
 * joint it made, an entry its limb, its joint settings per hand and an event of its own. Live
 * subscriptions hold plain pointers to the entries, so the list may be replaced only between
 * OnDisable and OnEnable, as Configure does.
 */
#pragma once
// A living character grabs its own limbs as they come off: when a watched old limb detaches, the
// left and then the right arm hold it with a new joint each (an arm never grabs itself), each
// replacing what it held; when the character's health ends both let go.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/serialization/FieldCodec.h"
#include "game/characters/HealthContainer.h"
#include "game/combat/gore/OldLimb.h"
#include "game/entities/interactive/ConfigurableJointParameters.h"

namespace bonebox {

struct LimbHandlingData {
  engine::Event<LimbHandlingData*> NeedHoldPoint;
  engine::Handle<OldLimb> Limb;
  engine::AssetRef<ConfigurableJointParameters> HoldLeftHandParameters;
  engine::AssetRef<ConfigurableJointParameters> HoldRightHandParameters;

  LimbHandlingData() = default;
  // Leaves NeedHoldPoint out: subscribers belong to the one entry they registered with, so a copy
  // starts with none.
  LimbHandlingData(const LimbHandlingData& other)
      : Limb(other.Limb), HoldLeftHandParameters(other.HoldLeftHandParameters), HoldRightHandParameters(other.HoldRightHandParameters) {}
  // Keeps the target's own NeedHoldPoint and its subscribers, and takes over just the limb and the
  // settings.
  LimbHandlingData& operator=(const LimbHandlingData& other) {
    Limb = other.Limb;
    HoldLeftHandParameters = other.HoldLeftHandParameters;
    HoldRightHandParameters = other.HoldRightHandParameters;
    return *this;
  }

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("Limb", &LimbHandlingData::Limb);
    f.Field("HoldLeftHandParameters", &LimbHandlingData::HoldLeftHandParameters);
    f.Field("HoldRightHandParameters", &LimbHandlingData::HoldRightHandParameters);
  }
};

struct HoldingArm {
  engine::Handle<OldLimb> Limb;
  // Made at run time and left out of DeclareFields; empty while the arm holds nothing.
  engine::Handle<engine::ConfigurableJoint> _createdConnection;

  template <class L>
  static void DeclareFields(L& f) {
    f.Field("Limb", &HoldingArm::Limb);
  }
};

class HoldingDismemberedLimb : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  // May follow an OnDisable: the first run empties _tokens and _subscribedHealth, so the second
  // finds nothing to undo.
  void OnDestroy() override { OnDisable(); }

  void Configure(HealthContainer* health, OldLimb* leftArm, OldLimb* rightArm, std::vector<LimbHandlingData> entries);
  engine::ConfigurableJoint* LeftHold() const { return _leftArm._createdConnection.Get(); }
  engine::ConfigurableJoint* RightHold() const { return _rightArm._createdConnection.Get(); }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_healthContainer", &HoldingDismemberedLimb::_healthContainer);
    f.Field("_leftArm", &HoldingDismemberedLimb::_leftArm);
    f.Field("_rightArm", &HoldingDismemberedLimb::_rightArm);
    f.Field("_limbHandlingData", &HoldingDismemberedLimb::_limbHandlingData);
  }

 private:
  void OnNeedHoldPoint(LimbHandlingData& entry);
  static void Hold(HoldingArm& arm, OldLimb& limb, const ConfigurableJointParameters* parameters);
  static void Release(HoldingArm& arm);

  engine::Handle<HealthContainer> _healthContainer;
  HoldingArm _leftArm;
  HoldingArm _rightArm;
  std::vector<LimbHandlingData> _limbHandlingData;
  struct Subscriptions {
    engine::Handle<OldLimb> limb;
    // Points into _limbHandlingData, so it is valid only while that vector keeps its elements in
    // place.
    LimbHandlingData* entry = nullptr;
    engine::SubscriptionToken detach;
    engine::SubscriptionToken needHold;
  };
  std::vector<Subscriptions> _tokens;
  // The container actually subscribed to, remembered so that OnDisable takes the token back from
  // it even if _healthContainer has changed.
  engine::Handle<HealthContainer> _subscribedHealth;
  engine::SubscriptionToken _healthToken;
};

}  // namespace bonebox
