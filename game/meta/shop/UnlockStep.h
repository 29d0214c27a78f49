#pragma once
// One rewarded ad paid on a thing's unlock record: the step is counted and stored, and the step
// that reaches the price unlocks the thing (stored, and reported as bought). Shared by every place
// that unlocks by ads: the wardrobe, the spawn panel and the unlockable things on maps.
namespace bonebox {

class IAnalyticsService;
class IPersistanceDataService;
class SalableEntity;

// True when this step unlocked the thing; an entry already paid for counts nothing.
bool PayUnlockStep(SalableEntity& entry, IPersistanceDataService* persistance, IAnalyticsService* analytics);

}  // namespace bonebox
