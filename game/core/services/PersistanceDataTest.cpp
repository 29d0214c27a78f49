/*
 * Forwards two developer actions to the persistence service given to Construct, and does nothing
 * while there is none.
 */
#include "game/core/services/PersistanceDataTest.h"

#if !defined(BONEBOX_RELEASE)
#include "engine/serialization/Registration.h"
#include "game/core/services/IPersistanceDataService.h"

namespace bonebox {

// With PersistanceDataService behind it, this also reloads tasks and unlock records from the
// store.
void PersistanceDataTest::SetEntityStatus(const std::string& entityID, EntityStatus entityStatus) {
  if (_persistanceDataService) _persistanceDataService->SaveResourceEntityStatus(entityID, entityStatus);
}

void PersistanceDataTest::ClearAllData() {
  if (_persistanceDataService) _persistanceDataService->ClearData();
}

ENGINE_REGISTER_COMPONENT(PersistanceDataTest, "bonebox.PersistanceDataTest")

}  // namespace bonebox
#endif
