#pragma once
// The soft-currency service. This game keeps no balance: every query answers zero, grants are
// ignored and spending fails; unlocks go through rewarded ads instead.
#include <algorithm>

#include "engine/core/Event.h"
#include "game/core/catalogue/CatalogueEnums.h"

namespace bonebox {

class SalableEntity;

struct PlayerCurrency {
  explicit PlayerCurrency(int softCurrency) : SoftCurrency(std::max(softCurrency, 0)) {}
  int SoftCurrency;
};

class IEconomicService {
 public:
  virtual ~IEconomicService() = default;

  // Never raised: there is no balance to change.
  engine::Event<PlayerCurrency> CurrencyChanged;

  virtual bool TrySpendPlayerCurrency(PlayerCurrencyType type, int count) = 0;
  virtual void AddPlayerCurrency(PlayerCurrencyType type, int count) = 0;
  virtual bool IsEnoughCurrency(PlayerCurrencyType type, int count) const = 0;
  virtual int GetCurrentCurrency(PlayerCurrencyType type) const = 0;
  // One more step paid on the unlock record (through its setter, which announces it); not stored.
  virtual void IncreaseSalableEntityState(SalableEntity& salableEntity) = 0;
};

}  // namespace bonebox
