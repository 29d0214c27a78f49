/*
 * Listens to its damage senders while enabled, wears down an integer health and bursts when that
 * falls below zero. Detach runs apart from this, behind its own flag. Enabling refills the health
 * and prepares the explosion; disabling disposes of it, so a burst while disabled changes the
 * wheel's size but gives no blast.
 */
#include "game/vehicles/wheels/Wheel.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/serialization/Registration.h"
#include "game/combat/damage/DamageSender.h"
#include "game/vehicles/VehicleSounds.h"

namespace bonebox {

void Wheel::OnEnable() {
  _curentHealth = _health;
  if (engine::Transform* visual = _dynamicVisualRoot.Get()) _initialLocalPosition = visual->localPosition();
  _tokens.clear();
  // The flag keeps Init and Dispose in pairs. Explode checks it too, so the blast is not set off
  // before Init.
  if (_explosion && !_explosionReady) {
    _explosion->Init(nullptr);
    _explosionReady = true;
  }
  for (auto& handle : _damageSenders)
    if (DamageSender* sender = handle.Get())
      _tokens.push_back(sender->OnDamageTaked.Subscribe([this](Damage damage, DamageSender*) { TakeDamage(damage); }));
}

void Wheel::OnDisable() {
  size_t i = 0;
  for (auto& handle : _damageSenders) {
    DamageSender* sender = handle.Get();
    if (sender && i < _tokens.size()) sender->OnDamageTaked.Unsubscribe(_tokens[i]);
    ++i;
  }
  _tokens.clear();
  if (_explosion && _explosionReady) {
    _explosion->Dispose();
    _explosionReady = false;
  }
}

void Wheel::TakeDamage(const Damage& damage) {
  engine::log::Info("Take Damage");
  // Without this, later hits would call Explode again.
  if (_curentHealth < 0) return;
  // The fraction is dropped: a hit of 0.9 takes nothing. From 100, a hit of 100.7 leaves 0 and the
  // tyre holds; a further hit of 1 makes it -1 and bursts it.
  _curentHealth -= static_cast<int>(std::trunc(damage.DamageCount));
  if (_curentHealth < 0) Explode();
}

void Wheel::Explode() {
  // A blocked wheel keeps its size and sets off no blast, though Burst still reports true.
  if (_explosionBlocked) return;
  if (engine::WheelCollider* collider = _wheelCollider.Get()) collider->SetRadius(_wheelColliderRadiusAfterExploded);
  if (CollidersContainer* container = _wheelColliders.Get())
    container->transform().SetLocalScale(_wheelCollidersScaleAfterExploded);
  if (_explosion && _explosionReady) _explosion->Explode();
}

void Wheel::Detach(DetachType) {
  if (_detached) return;
  if (engine::Transform* physical = _physicalRoot.Get()) {
    physical->SetParent(nullptr, true);
    auto* body = physical->gameObject().GetOrAddComponent<engine::Rigidbody>();
    body->SetMass(_mass);
    body->SetInterpolation(engine::RigidbodyInterpolation::Interpolate);
  }
  if (engine::Transform* visual = _visualRoot.Get()) {
    visual->SetParent(_visualParentAfterDetach.Get(), false);
    visual->SetLocalPositionAndRotation(engine::Vector3(0), engine::Quaternion(1, 0, 0, 0));
  }
  if (engine::WheelCollider* collider = _wheelCollider.Get()) collider->SetEnabled(false);
  // Triggers become solid so that the loose wheel can hit things instead of passing through them.
  if (CollidersContainer* container = _wheelColliders.Get())
    for (auto& handle : container->TriggersInContainer())
      if (engine::Collider* trigger = handle.Get()) trigger->SetIsTrigger(false);
  if (engine::AudioSource* source = _detachSource.Get()) {
    source->transform().SetPosition(transform().position());
    PlayClipOnce(source, _detachClip.get());
  }
  _detached = true;
}

ENGINE_REGISTER_TYPE(Wheel, "bonebox.Wheel", ::engine::Component, IDetachable)

}  // namespace bonebox
