#pragma once
// Two developer hooks on the progress store: force one thing's saved status, delete everything.
// Developer builds only: a release build has no such component.
#if !defined(BONEBOX_RELEASE)
#include <string>

#include "engine/core/Component.h"
#include "game/core/catalogue/CatalogueEnums.h"

namespace bonebox {

class IPersistanceDataService;

class PersistanceDataTest : public engine::Component {
 public:
  void Construct(IPersistanceDataService* persistanceDataService) { _persistanceDataService = persistanceDataService; }

  void SetEntityStatus(const std::string& entityID, EntityStatus entityStatus);
  void ClearAllData();

  template <class L>
  static void DeclareFields(L& f) {
    Component::DeclareFields(f);
  }

 private:
  IPersistanceDataService* _persistanceDataService = nullptr;
};

}  // namespace bonebox
#endif
