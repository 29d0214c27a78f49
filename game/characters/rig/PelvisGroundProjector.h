#pragma once
// Moves its object onto a body's pose each time the light puppet has written its pose, so what
// follows the pelvis never lags a step behind it. The puppet keeps one such callback: enabling
// this replaces any other, and disabling clears it when it is still this one's.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/puppet/LightPuppet.h"

namespace bonebox {

class PelvisGroundProjector : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Project();

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_lightPuppet", &PelvisGroundProjector::_lightPuppet);
    f.Field("_pelvis", &PelvisGroundProjector::_pelvis);
    f.Field("_body", &PelvisGroundProjector::_body);
  }

 private:
  engine::Handle<engine::LightPuppet> _lightPuppet;
  // Kept for templates that name it; the body is what is followed.
  engine::Handle<engine::Transform> _pelvis;
  engine::Handle<engine::Transform> _body;
};

}  // namespace bonebox
