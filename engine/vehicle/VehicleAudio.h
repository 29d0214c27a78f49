#pragma once
// The engine's hum: a looping source whose pitch follows the engine's rpm between an idle and a
// top pitch. Switched off, it falls silent.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/vehicle/VehicleController.h"

namespace engine {

class AudioSource;
class VehicleController;

class VehicleAudio : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
    f.Field("engineSource", &VehicleAudio::_engineSource);
    f.Field("idlePitch", &VehicleAudio::_idlePitch);
    f.Field("topPitch", &VehicleAudio::_topPitch);
  }

 private:
  Handle<AudioSource> _engineSource;
  Handle<VehicleController> _controller;  // found when enabled
  float _idlePitch = 0.6f;
  float _topPitch = 2.0f;
};

}  // namespace engine
