/*
 * Advances the record's state and stores it, then asks whether it now counts as purchased before
 * touching the thing itself.
 */
#include "game/meta/shop/UnlockStep.h"

#include "game/core/catalogue/SalableEntity.h"
#include "game/core/services/IPersistanceDataService.h"
#include "game/telemetry/analytics/IAnalyticsService.h"

namespace bonebox {

bool PayUnlockStep(SalableEntity& entry, IPersistanceDataService* persistance, IAnalyticsService* analytics) {
  if (entry.Purchased()) return false;
  entry.SetCurentState(entry.CurentState() + 1);
  if (persistance) persistance->SaveSalableEntityStatus(entry);
  if (!entry.Purchased()) return false;
  ResourceEntity* thing = entry.GetSalableResourceEntity();
  // A record without a thing still counts as unlocked for the caller, but there is no status to
  // store and no purchase to report.
  if (!thing) return true;
  thing->SetStatus(EntityStatus::Unlocked);
  if (persistance) persistance->SaveResourceEntityStatus(thing->ID(), EntityStatus::Unlocked);
  if (analytics) analytics->ItemPurchased(thing->ID(), thing->ResourceName(), entry.Price);
  return true;
}

}  // namespace bonebox
