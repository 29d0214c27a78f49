/*
 * Sets an explosive off when health ends or a fuse burns down, both through the base's SetOff.
 */
#include "game/combat/explosions/ExplosiveTriggers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/serialization/Registration.h"

namespace bonebox {

void ExplodeWhenHealthEnds::OnEnable() {
  ExplosiveTrigger::OnEnable();
  if (!_healthContainer) _healthContainer = gameObject().GetComponent<HealthContainer>();
  HealthContainer* health = _healthContainer.Get();
  if (!health) return;
  // Remembers the container subscribed to, so OnDisable unsubscribes from that one even if
  // SetHealthContainer has since named another.
  _subscribed = health;
  _token = health->OnHealthEnded.Subscribe([this](HealthContainer*, float) { SetOff(); });
}

void ExplodeWhenHealthEnds::OnDisable() {
  if (HealthContainer* health = _subscribed.Get(); health && _token) health->OnHealthEnded.Unsubscribe(_token);
  _token = {};
  _subscribed = {};
}

void ExplodeAfterFuse::Update() {
  if (Spent()) return;
  // Nothing resets the total on disabling, so the fuse resumes where it stopped. At 0.5 s a frame
  // the default 4 s runs out on the eighth update.
  _burnt += engine::Time::deltaTime();
  if (_burnt >= _fuseSeconds) SetOff();
}

ENGINE_REGISTER_COMPONENT(ExplodeWhenCollide, "bonebox.ExplodeWhenCollide")
ENGINE_REGISTER_COMPONENT(ExplodeWhenHealthEnds, "bonebox.ExplodeWhenHealthEnds")
ENGINE_REGISTER_COMPONENT(ExplodeAfterFuse, "bonebox.ExplodeAfterFuse")

}  // namespace bonebox
