#pragma once
// Developer actions that reset or force the player's progress. Developer builds only.
#if !defined(BONEBOX_RELEASE)

namespace bonebox {

class ITestingService {
 public:
  virtual ~ITestingService() = default;

  // Cooldowns, tasks, balance, unlocks and location saves reset, then every preference deleted.
  virtual void DropAllData() = 0;
  virtual void ResetInterCD() = 0;
  virtual void ResetAdsCD() = 0;
  virtual void ResetTasks() = 0;
  virtual void Get100000Money() = 0;
  virtual void ResetMoney() = 0;
  virtual void ResetAllLockedItems() = 0;
  virtual void ReloadLocation() = 0;
  virtual void ClearLocationSaves() = 0;
  virtual void OpenAllLockedItems() = 0;
  virtual void ResetPlayerSkin() = 0;
  virtual void SetWorkshopTestMode(bool testMode) = 0;
};

}  // namespace bonebox
#endif
