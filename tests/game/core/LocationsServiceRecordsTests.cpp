// Which catalogue locations the locations service offers and loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "game/core/catalogue/LocationEntity.h"
#include "game/core/catalogue/StaticDataService.h"
#include "game/core/locations/LocationsService.h"
#include "tests/game/core/TempContent.h"

namespace bonebox {
namespace {

// Builds the JSON of one location record. The arguments go in unescaped, so they must hold no
// quotes or backslashes.
std::string Location(const std::string& id, const std::string& scene) {
  return R"({"$type": "bonebox.LocationEntity", "ID": ")" + id + R"(", "LocationType": 1, "SceneAssetReference": ")" +
         scene + R"("})";
}

// Entering the scene the game starts in would start it over and come back here for ever.
TEST(LocationsServiceRecordsTest, ALocationNamingTheBootstrapSceneIsRefusedAndNeverOffered) {
  testing::TempContent content;
  // An ordinary location beside the refused one shows that the refusal drops a single record and
  // not the list.
  content.Write("StaticData/Locations/Field", Location("field", "Scenes/Field"));
  content.Write("StaticData/Locations/Loop", Location("loop", "Scenes/Bootstrap"));
  engine::AssetStore store{content.root()};
  StaticDataService catalogue{store};
  catalogue.Load();
  // Starts after the catalogue has loaded and before the service exists, so the message checked
  // below does not come from the loading of the records.
  engine::log::LogCapture log;
  engine::Engine engine;
  auto* locations = engine.CreateGameObject("Locations")->AddComponent<LocationsService>();
  // The catalogue is the one dependency handed over; null is enough for the others because no load
  // gets started in this test.
  locations->Construct(nullptr, &catalogue, nullptr, nullptr, nullptr, nullptr, {}, {});

  EXPECT_TRUE(log.Contains("[LOCATIONS] The location \"loop\" names the bootstrap scene \"Scenes/Bootstrap\""));
  std::vector<std::string> offered;
  for (LocationEntity* location : locations->AllLocationsData()) offered.push_back(location->ID());
  EXPECT_EQ(offered, std::vector<std::string>{"field"});
  // The refusal has to hold on both ways in: by ID here, and by the catalogue's record below.
  // Neither may leave the service in its loading state.
  locations->LoadSandboxLocationByID("loop");
  EXPECT_FALSE(locations->IsLoading());
  EXPECT_FALSE(locations->LoadLocation(catalogue.GetLocationData("loop"), nullptr));
  EXPECT_FALSE(locations->IsLoading());
}

}  // namespace
}  // namespace bonebox
