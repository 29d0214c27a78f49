/*
 * HoverGrid works out a separate lift for each point that finds ground and applies it at that
 * point, so uneven ground tilts the body as well as raising it. SimpleHover holds no physics of
 * its own and reaches the grid only by enabling or disabling it. Its parts are optional: an unset
 * handle is skipped.
 */
#include "game/entities/props/Hover.h"

#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

void HoverGrid::FixedUpdate() {
  engine::Rigidbody* body = _rigidbody.Get();
  // The empty check also guards the division by the number of points below.
  if (!body || body->isKinematic() || _points.empty()) return;
  const float share = body->mass() / static_cast<float>(_points.size());
  for (const auto& point : _points) {
    if (!point) continue;
    const engine::Vector3 from = point->position();
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(from, engine::Vector3(0, -1, 0), hit, _height)) continue;
    const float sink = _height - hit.distance;
    const float rising = body->GetPointVelocity(from).y;
    // With height 1, a hit at 0.8, stiffness 30, damping 4 and a rise of 0.5, the bracket is 0.2 *
    // 30 - 0.5 * 4 = 4. A 10 kg body on four points has a share of 2.5, giving a force of 10.
    const float lift = (sink * _stiffness - rising * _damping) * share;
    // A fast rise makes the lift negative; it is dropped, so the grid never pulls the body down.
    if (lift > 0) body->AddForceAtPosition(engine::Vector3(0, lift, 0), from, engine::ForceMode::Force);
  }
}

void SimpleHover::SwitchEffects(bool on) {
  if (HoverGrid* grid = _hoverGrid.Get()) grid->SetEnabled(on);
  if (engine::ParticleSystem* particles = _particles.Get()) {
    if (on)
      particles->Play();
    else
      particles->Stop();
  }
  if (engine::AudioSource* audio = _audio.Get()) {
    if (on)
      audio->Play();
    else
      audio->Stop();
  }
  if (SimpleRotator* blades = _bladeRotator.Get()) {
    if (on)
      blades->Run();
    else
      blades->Stop();
  }
}

ENGINE_REGISTER_COMPONENT(HoverGrid, "bonebox.HoverGrid")
ENGINE_REGISTER_TYPE(SimpleHover, "bonebox.SimpleHover", ::engine::Component, IInteractive<IInteractable>)

}  // namespace bonebox
