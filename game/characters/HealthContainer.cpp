/*
 * Each operation first writes the number, then clamps it, then raises its events, so a listener
 * already reads the clamped health. Damage and healing events carry the amount asked for, not the
 * part that took effect: damage of 50 at health 30 stores 0 and sends 50.
 */
#include "game/characters/HealthContainer.h"

#include <algorithm>

#include "engine/serialization/Registration.h"

namespace bonebox {

// A negative maximum counts as 0, since std::clamp is undefined when its upper bound lies below
// the lower one.
void HealthContainer::ClampHealthValue() { _curentHealth = std::clamp(_curentHealth, 0, std::max(MaxHealth(), 0)); }

void HealthContainer::DecreaseHealthCount(int amount) {
  if (IsHealthEnded()) return;
  _curentHealth -= amount;
  ClampHealthValue();
  OnHealthDecreased.Raise(this, static_cast<float>(amount));
  // A listener may have healed it in between: the health is read again.
  if (IsHealthEnded()) OnHealthEnded.Raise(this, static_cast<float>(amount));
}

void HealthContainer::IncreaseHealthCount(int amount) {
  _curentHealth += amount;
  ClampHealthValue();
  OnHealthIncreased.Raise(this, static_cast<float>(amount));
  if (_curentHealth == MaxHealth()) OnHealthRestored.Raise(this, static_cast<float>(_curentHealth));
}

void HealthContainer::Restore() {
  _curentHealth = MaxHealth();
  ClampHealthValue();
  OnHealthRestored.Raise(this, static_cast<float>(MaxHealth()));
}

void HealthContainer::EndHealth() {
  _curentHealth = 0;
  OnHealthDecreased.Raise(this, 0.0f);
  OnHealthEnded.Raise(this, 0.0f);
}

ENGINE_REGISTER_COMPONENT(HealthContainer, "bonebox.HealthContainer")
ENGINE_REGISTER_ASSET(HealthParameters, "bonebox.HealthParameters")

}  // namespace bonebox
