#pragma once
// Shapes a character's hands around what it holds: a gun's grip with the trigger finger along the
// guard, anything else in a closed grip; a second hand joins only when the held thing has a grip
// for it. The pose is laid over the animation every frame while the thing is held (after the
// animator has written the fingers); letting go gives the fingers back the pose they had before
// the grab, which the animation then keeps or changes.
#include <vector>

#include "engine/core/Asset.h"
#include "engine/serialization/FieldCodec.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "game/characters/handposing/Hand.h"
#include "game/characters/rig/HandPose.h"
#include "game/entities/interactive/GrabContracts.h"

namespace bonebox::handposing {

class HeldItemHandPoser : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  // The pose the right hand holds now, none while nothing is held.
  const HandPose* CurentPose() const { return _pose; }
  bool LeftHandPosed() const { return !_leftBones.empty(); }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_grabber", &HeldItemHandPoser::_grabber);
    f.Field("_rightHand", &HeldItemHandPoser::_rightHand);
    f.Field("_leftHand", &HeldItemHandPoser::_leftHand);
    f.Field("_gunPose", &HeldItemHandPoser::_gunPose);
    f.Field("_gripPose", &HeldItemHandPoser::_gripPose);
    f.Field("_leftGripPose", &HeldItemHandPoser::_leftGripPose);
  }

 private:
  void OnGrabbed(IGrabbable* grabbable);
  void Release();

  engine::Handle<IGrabber> _grabber;
  engine::Handle<Hand> _rightHand;
  engine::Handle<Hand> _leftHand;
  engine::AssetRef<HandPose> _gunPose;
  engine::AssetRef<HandPose> _gripPose;
  // The left hand's bones turn the mirrored way: it has a grip pose of its own.
  engine::AssetRef<HandPose> _leftGripPose;
  // Gathered once per grab: the frames only write rotations.
  const HandPose* _pose = nullptr;
  std::vector<engine::Transform*> _rightBones;
  std::vector<engine::Transform*> _leftBones;
  HandPose _rightBefore;
  HandPose _leftBefore;
  engine::Handle<IGrabber> _subscribedTo;
  engine::SubscriptionToken _grabbedToken{};
  engine::SubscriptionToken _ungrabbedToken{};
};

}  // namespace bonebox::handposing
