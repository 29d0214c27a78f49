/*
 * Adds one step to an unlock record, passing the sum through the record's setter.
 */
#include "game/core/services/EconomicService.h"

#include "game/core/catalogue/SalableEntity.h"

namespace bonebox {

void EconomicService::IncreaseSalableEntityState(SalableEntity& salableEntity) {
  salableEntity.SetCurentState(salableEntity.CurentState() + 1);
}

}  // namespace bonebox
