#pragma once
// The main menu's windows (the menu, the location selection, the workshop and the vote) over the
// shipped templates and catalogue, on the menu windows' stage, with the workshop over in-memory
// cloud fakes and the real file service in a data folder of the test's own, and a vote over the
// same fake store. The locations service has no scene loader: a location's load begins (the
// windows close, the save to restore is kept) and then fails back, which is all these windows do.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/core/catalogue/LocationEntity.h"
#include "game/core/locations/LocationsService.h"
#include "game/core/services/ApplicationService.h"
#include "game/saves/voting/VotingService.h"
#include "tests/game/meta/MetaWindowsFixture.h"
#include "tests/game/online/WorkshopFixture.h"

namespace bonebox::metawindows {

class MenuWindowsTest : public testing::WorkshopTest, public MetaWindowsStage {
 protected:
  MenuWindowsTest();

  // Shipped locations, as the file service's folders.
  static constexpr const char* kPlayground = "d232e0e381c3c3ef0eaab861b5f14d96";
  static constexpr const char* kCity = "a79d0359fcd7a2a833d8de362ad491f1";

  // The cloud's documents (the stage's _store is the content).
  engine::FakeCloudDocumentStore& Cloud() { return testing::WorkshopTest::_store; }
  void Counter(const std::string& key, std::int64_t count) {
    Cloud().Put(VotingService::kCollection, key, {{VotingService::kCountField, count}});
  }

  // The locations whose load began, with the save each was to restore ("" for none), recorded as
  // the load fails back for want of a scene loader.
  std::vector<std::pair<std::string, std::string>> _loads;
  engine::GameObject* _root = nullptr;
  ApplicationService* _application = nullptr;
  LocationsService* _locationsService = nullptr;
  VotingService _voting{testing::WorkshopTest::_store};
};

}  // namespace bonebox::metawindows
