#pragma once
// A character's or object's health: an integer kept between 0 and the maximum by every
// operation. Ended (0 or less) is sticky for damage: DecreaseHealthCount does nothing once
// ended, while IncreaseHealthCount and Restore bring it back and EndHealth enters it from any
// health (raising its events again every time).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/entities/interactive/LifecycleContracts.h"

namespace bonebox {

class HealthContainer : public engine::Component, public IRestoreable {
 public:
  engine::Event<HealthContainer*, float> OnHealthIncreased;
  engine::Event<HealthContainer*, float> OnHealthDecreased;
  engine::Event<HealthContainer*, float> OnHealthEnded;
  engine::Event<HealthContainer*, float> OnHealthRestored;

  int CurentHealth() const { return _curentHealth; }
  int MaxHealth() const { return _maxHealth; }
  // For containers set up in code: the maximum, with the health filled up to it.
  void SetMaxHealth(int maxHealth) {
    _maxHealth = maxHealth;
    _curentHealth = maxHealth;
    ClampHealthValue();
  }
  bool IsHealthEnded() const { return _curentHealth <= 0; }

  void DecreaseHealthCount(int amount);
  void IncreaseHealthCount(int amount);
  void Restore() override;
  void EndHealth();
  void ClampHealthValue();

  void Awake() override { ClampHealthValue(); }

  template <class L>
  static void DeclareFields(L& f) {
    engine::Component::DeclareFields(f);
    f.Field("_maxHealth", &HealthContainer::_maxHealth);
    f.Field("_curentHealth", &HealthContainer::_curentHealth);
  }

 private:
  int _maxHealth = 100;
  int _curentHealth = 100;
};

}  // namespace bonebox
