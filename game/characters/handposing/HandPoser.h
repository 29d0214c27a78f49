#pragma once
// Puts a hand into a recorded pose (HandPoser) or records the hand's current pose (HandPoseSaver),
// bone for bone in the hand's finger order.
#include "engine/core/Asset.h"
#include "engine/serialization/FieldCodec.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/characters/handposing/Hand.h"
#include "game/characters/rig/HandPose.h"

namespace bonebox::handposing {

class HandPoser : public engine::Component {
 public:
  void ApplyPose();

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_hand", &HandPoser::_hand);
    f.Field("_handPose", &HandPoser::_handPose);
  }

 private:
  engine::Handle<Hand> _hand;
  engine::AssetRef<HandPose> _handPose;
};

class HandPoseSaver : public engine::Component {
 public:
  void SavePose();

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_hand", &HandPoseSaver::_hand);
    f.Field("_pose", &HandPoseSaver::_pose);
  }

 private:
  engine::Handle<Hand> _hand;
  engine::AssetRef<HandPose> _pose;
};

}  // namespace bonebox::handposing
