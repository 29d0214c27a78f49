/*
 * Answers the currency calls with constants, so they neither read nor change the injected service.
 * The one operation with an effect is the unlock step, which works on the record passed in.
 */
#pragma once
#include "engine/di/Dependencies.h"
#include "game/core/services/IEconomicService.h"

namespace bonebox {

class IPersistanceDataService;

class EconomicService final : public IEconomicService {
 public:
  using InjectConstructor = engine::Deps<IPersistanceDataService*>;
  explicit EconomicService(IPersistanceDataService* persistanceDataService)
      : _persistanceDataService(persistanceDataService) {}

  bool TrySpendPlayerCurrency(PlayerCurrencyType, int) override { return false; }
  void AddPlayerCurrency(PlayerCurrencyType, int) override {}
  // False even for a count of 0, as no comparison is made.
  bool IsEnoughCurrency(PlayerCurrencyType, int) const override { return false; }
  int GetCurrentCurrency(PlayerCurrencyType) const override { return 0; }
  void IncreaseSalableEntityState(SalableEntity& salableEntity) override;

 private:
  // Held for a stored balance, which this game does not keep.
  IPersistanceDataService* _persistanceDataService;
};

}  // namespace bonebox
