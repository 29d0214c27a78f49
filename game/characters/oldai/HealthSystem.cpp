/*
 * Keeps one health number and raises OnDead when it runs out. With a container the number is only
 * a copy: damage goes to the container, whose events call Follow to copy the value back and check
 * for death. Without one, TakeDamage and Kill change the number and check it themselves. Enabling
 * starts a new life.
 */
#include "game/characters/oldai/HealthSystem.h"

#include <cmath>

#include "engine/serialization/Registration.h"

namespace bonebox::ai {

void HealthSystem::OnEnable() {
  _deathRaised = false;
  curentHealth = _health;
  if (HealthContainer* container = _healthContainer.Get()) {
    _decreasedToken = container->OnHealthDecreased.Subscribe([this](HealthContainer*, float) { Follow(); });
    _endedToken = container->OnHealthEnded.Subscribe([this](HealthContainer*, float) { Follow(); });
    // Takes over the container's present value at once, replacing `_health`; if that is already 0,
    // OnDead is raised during enabling.
    Follow();
  }
}

void HealthSystem::OnDisable() {
  if (HealthContainer* container = _healthContainer.Get()) {
    container->OnHealthDecreased.Unsubscribe(_decreasedToken);
    container->OnHealthEnded.Unsubscribe(_endedToken);
  }
  _decreasedToken = {};
  _endedToken = {};
}

void HealthSystem::TakeDamage(float amount) {
  // Written as a negation so that NaN is turned away along with zero and negative amounts.
  if (!(amount > 0) || IsDead()) return;
  if (HealthContainer* container = _healthContainer.Get()) {
    // The container counts whole points; a blow never takes less than one.
    container->DecreaseHealthCount(static_cast<int>(std::ceil(amount)));
    return;  // its events bring the new health here
  }
  curentHealth -= amount;
  CheckDeath();
}

void HealthSystem::Kill() {
  if (IsDead()) return;
  if (HealthContainer* container = _healthContainer.Get()) {
    container->DecreaseHealthCount(container->CurentHealth());
    // Covers a container that does not count itself as ended after losing all its points.
    if (!container->IsHealthEnded()) container->EndHealth();
    return;
  }
  curentHealth = 0;
  CheckDeath();
}

void HealthSystem::Follow() {
  if (HealthContainer* container = _healthContainer.Get()) curentHealth = static_cast<float>(container->CurentHealth());
  CheckDeath();
}

void HealthSystem::CheckDeath() {
  if (!IsDead() || _deathRaised) return;
  // Set before the event, so a handler that calls back into this health cannot raise it a second
  // time.
  _deathRaised = true;
  OnDead.Raise(this);
}

ENGINE_REGISTER_COMPONENT(HealthSystem, "bonebox.ai.HealthSystem")

}  // namespace bonebox::ai
