/*
 * Keeps the engine source looping while enabled and sets its pitch from the controller's rpm every
 * update.
 */
#include "engine/vehicle/VehicleAudio.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/serialization/Registration.h"
#include "engine/vehicle/VehicleController.h"

namespace engine {

void VehicleAudio::OnEnable() {
  _controller = GetComponentInParent<VehicleController>();
  if (AudioSource* source = _engineSource.Get()) {
    source->loop = true;
    if (!source->isPlaying()) source->Play();
  }
}

void VehicleAudio::OnDisable() {
  if (AudioSource* source = _engineSource.Get()) source->Stop();
}

void VehicleAudio::Update() {
  AudioSource* source = _engineSource.Get();
  VehicleController* controller = _controller.Get();
  if (!source || !controller) return;
  const float top = controller->MaxRpm();
  // A top rpm of 0 counts as share 0, which avoids the division. At 3250 of 6500 rpm the share is
  // 0.5, and the default pitches give 0.6 + 1.4 * 0.5 = 1.3.
  const float share = top > 0 ? std::clamp(controller->EngineRpm() / top, 0.0f, 1.0f) : 0.0f;
  source->pitch = _idlePitch + (_topPitch - _idlePitch) * share;
}

ENGINE_REGISTER_COMPONENT(VehicleAudio, "engine.VehicleAudio")

}  // namespace engine
