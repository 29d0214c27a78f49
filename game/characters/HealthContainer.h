#pragma once
// A character's or object's health: an integer kept between 0 and the maximum by every
// operation. Ended (0 or less) is sticky for damage: DecreaseHealthCount does nothing once
// ended, while IncreaseHealthCount and Restore bring it back and EndHealth enters it from any
// health (raising its events again every time).
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/serialization/FieldCodec.h"
#include "game/entities/interactive/LifecycleContracts.h"

namespace bonebox {

// A maximum health shared by the templates that name it.
class HealthParameters : public engine::Asset {
 public:
  int MaxHealth() const { return _maxHealth; }
  template <class L>
  static void DeclareFields(L& f) {
    f.Field("_maxHealth", &HealthParameters::_maxHealth);
  }

 private:
  int _maxHealth = 100;
};

class HealthContainer : public engine::Component, public IRestoreable {
 public:
  engine::Event<HealthContainer*, float> OnHealthIncreased;
  engine::Event<HealthContainer*, float> OnHealthDecreased;
  engine::Event<HealthContainer*, float> OnHealthEnded;
  engine::Event<HealthContainer*, float> OnHealthRestored;

  int CurentHealth() const { return _curentHealth; }
  // The shared parameters' maximum when the template names them, else its own.
  int MaxHealth() const { return _healthParameters ? _healthParameters->MaxHealth() : _maxHealth; }
  // For containers set up in code: the maximum, with the health filled up to it.
  void SetMaxHealth(int maxHealth) {
    _healthParameters = {};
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
    f.Field("_healthParameters", &HealthContainer::_healthParameters);
  }

 private:
  int _maxHealth = 100;
  int _curentHealth = 100;
  engine::AssetRef<HealthParameters> _healthParameters;
};

}  // namespace bonebox
